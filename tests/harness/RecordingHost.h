#pragma once
// A stand-in host virtual machine for tests without Java: it answers the
// bridge's class and static method lookups for any name and records every
// static call made through it as "name(arg, ...)", texts in double quotes, so a
// screen test can see which host service a button reached and with what.
// Installed on construction (as a library load would), removed on destruction.

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {

class RecordingHost {
 public:
  RecordingHost();
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  std::vector<std::string> calls() const;
  // The calls whose name is `method`, in order.
  std::vector<std::string> callsTo(const std::string& method) const;
  void clear();

  // What the host's boolean methods answer (false unless set).
  void setBooleanAnswer(bool answer) { booleanAnswer_ = answer; }

  // For the JNI tables' functions.
  void record(std::string call);
  bool booleanAnswer() const { return booleanAnswer_; }
  JNIEnv* env() { return &env_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  bool booleanAnswer_ = false;
  JNINativeInterface_ envTable_{};
  JNIInvokeInterface_ vmTable_{};
  JNIEnv env_{};
  JavaVM vm_{};
};

}  // namespace engine::testing
