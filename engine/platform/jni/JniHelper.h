#pragma once
// The bridge to the host's Java virtual machine. The library keeps the machine
// it was loaded into and the class loader of the host application, so that host
// classes are found from any thread, including threads the library made itself
// (whose default loader only sees the system classes).

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

// From JNI_OnLoad: keeps `vm` and the class loader that loaded `anchorClass`
// (a slash-separated class name of the host application). Answers the JNI
// version the library needs.
jint onLoad(JavaVM* vm, const char* anchorClass);
// From JNI_OnUnload: forgets the machine and the loader.
void onUnload();

JavaVM* getJavaVM();

// The calling thread's environment when it is attached; else none.
JNIEnv* getEnv();
// Attaches the calling thread when it is not attached yet, as a daemon (it never
// keeps the host from exiting) that is detached again when the thread ends.
// Answers the thread's environment, or none when there is no machine or
// attaching failed.
JNIEnv* attachCurrentThread();

// The class (a local reference) by its slash-separated name, through the host
// application's class loader. None when it is not found; the host's exception
// is cleared then, so the caller may go on calling.
jclass findClass(JNIEnv* env, const char* className);
// None (exception cleared) when the class has no such static method.
jmethodID getStaticMethodID(JNIEnv* env, jclass classRef, const char* name, const char* signature);

// After every call into the host: true when it threw. The exception is printed
// to stderr by the host, cleared, and a line naming `call` is logged.
bool checkException(JNIEnv* env, const char* call);

// A host string (a local reference) holding exactly the characters of the
// UTF-8 text, characters outside the basic plane included. None on failure.
jstring newString(JNIEnv* env, std::string_view utf8);
// The host string's characters as UTF-8 (read as UTF-16, so characters outside
// the basic plane survive); "" for none.
std::string toUtf8(JNIEnv* env, jstring text);

// What a static method lookup yields. The class is a local reference the
// caller deletes after the call.
struct StaticMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

// The calling thread's environment (attaching it if needed), the class and its
// static method. On failure logs what was missing and answers false.
bool getStaticMethodInfo(StaticMethodInfo& info, const char* className, const char* methodName,
                         const char* signature);

// jni.h declares AttachCurrentThread's out-parameter as void** on the desktop
// and as JNIEnv** on the phone; this converts to whichever the header wants.
class EnvOut {
 public:
  explicit EnvOut(JNIEnv** env) : env_(env) {}
  operator JNIEnv**() const { return env_; }
  operator void**() const { return reinterpret_cast<void**>(env_); }

 private:
  JNIEnv** env_;
};

template <typename VirtualMachine>
jint attachAsDaemon(VirtualMachine& vm, JNIEnv** env) {
  return vm.AttachCurrentThreadAsDaemon(EnvOut(env), nullptr);
}

}  // namespace engine::jni
