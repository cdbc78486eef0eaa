// The test library's natives for jp.fenwic.Tarmaquest.testing.Probe: they drive
// the game's platform code from a real virtual machine and report what it did.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Native/NativeInterface.h"
#include "VideoAd/VideoAdUtil.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/jni/JniHelper.h"

namespace {

using HostExt::NativeInterface;

// Guards logLines, since the sink runs on whichever thread logs, the library's own worker
// included.
std::mutex logMutex;
std::vector<std::string> logLines;

// Until markMainThread sets it, this equals the id of no running thread, so reports are labelled
// "@other".
std::thread::id mainThread;
std::vector<std::string> delegateCalls;  // main thread only

// Writes to the list outside the object, so the reports can still be read after the delegate is
// destroyed.
class RecordingDelegate final : public VideoAdDelegate {
 public:
  void onReportVideoAdAvailable() override { record("available"); }
  void showVideoAdCallbackDidFinishVideoSucceeded() override { record("succeeded"); }
  void onReportVideoAdClosed() override { record("closed"); }

 private:
  static void record(const char* report) {
    delegateCalls.push_back(std::string(report) +
                            (std::this_thread::get_id() == mainThread ? "@main" : "@other"));
  }
};

// Owns the delegate; VideoAdUtil is handed only the raw pointer.
std::unique_ptr<RecordingDelegate> delegate;

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines) {
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    jstring line = engine::jni::newString(env, lines[i]);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
    // Each string is released once the array holds it, so the number of local references does not
    // grow with the number of lines.
    env->DeleteLocalRef(line);
  }
  env->DeleteLocalRef(stringClass);
  return array;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_startLogCapture(JNIEnv*, jclass) {
  {
    std::lock_guard lock(logMutex);
    // Cleared before the sink is installed, so the first lines of the new capture are not lost.
    logLines.clear();
  }
  engine::setLogSink([](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(logMutex);
    // The line is only a view, so its text is copied into a string of its own.
    logLines.emplace_back(line);
  });
}

JNIEXPORT jobjectArray JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_takeLog(JNIEnv* env,
                                                                               jclass) {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(logMutex);
    // The swap empties the shared list and keeps the lock short. The conversion to Java runs after
    // the lock is released, as a line logged during it would have the sink wait for a mutex its
    // own thread holds.
    lines.swap(logLines);
  }
  return toJava(env, lines);
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_callEveryBridgeOperation(JNIEnv*,
                                                                                        jclass) {
  NativeInterface::launchUrl("https://example.invalid/");
  NativeInterface::launchTwitter("ベストスコア 1234m! 日本語のテキスト");
  // 😀 and 𠮷 take four bytes in UTF-8 and two chars in a Java string, so this call covers a
  // conversion that the plain Japanese text above does not.
  NativeInterface::launchTwitterWithImage("A😀Z 𠮷野家", "/tmp/スクリーン/screenshot_best.jpg");
  NativeInterface::launchReview();
  NativeInterface::attachAdRectangle();
  NativeInterface::confirmNeedToDisplayAd();
  NativeInterface::showIconAd(0);
  NativeInterface::showIconAd(3);
  NativeInterface::showIconAd(2);
  NativeInterface::showAdSplash(1);
  NativeInterface::showAdSplashEnding(1);
  NativeInterface::leaderBoard();
  NativeInterface::leaderBoardAndroid(1);  // this host has no showLeaderBoard
  NativeInterface::reportScoreAndroid(1234, 1);
  NativeInterface::showIconAd(99);  // this host throws
  // Most JNI calls are not allowed while an exception is pending, so this call and the two after
  // it show whether the bridge has cleared the one thrown above.
  NativeInterface::reportAchievementAndroid(7);
  NativeInterface::sendStartTracking(4);
  NativeInterface::sendClearTracking(5);
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_callFromLibraryThread(JNIEnv*,
                                                                                     jclass) {
  // A thread started in native code is unknown to the virtual machine until it is attached, so
  // these calls cannot rely on an environment handed down from Java.
  std::thread worker([] {
    NativeInterface::launchTwitter("スレッド");
    NativeInterface::sendStartTracking(9);
    const bool available = VideoAdUtil::getInstance()->getIsVideoAvailable();
    engine::log("video available from the library's thread: %s", available ? "true" : "false");
  });
  // Waits for the worker, so its calls and log lines are complete when the Java caller goes on.
  worker.join();
}

JNIEXPORT jboolean JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_getNeedToDisplayAd(JNIEnv*,
                                                                                      jclass) {
  return NativeInterface::getNeedToDisplayAd() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_showAdVideo(JNIEnv*, jclass) {
  // Passes null when no delegate is installed.
  return VideoAdUtil::getInstance()->showAdVideo(delegate.get()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_getIsVideoAvailable(JNIEnv*,
                                                                                       jclass) {
  return VideoAdUtil::getInstance()->getIsVideoAvailable() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_markMainThread(JNIEnv*, jclass) {
  // Has to run on the thread that later drains the queue, and before it does, or the reports come
  // out as "@other".
  mainThread = std::this_thread::get_id();
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_installDelegate(JNIEnv*, jclass) {
  // A delegate from an earlier call is destroyed by this assignment, before the new one is
  // registered.
  delegate = std::make_unique<RecordingDelegate>();
  VideoAdUtil::getInstance()->setDelegate(delegate.get());
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_destroyDelegate(JNIEnv*, jclass) {
  // Only frees the object and does not tell VideoAdUtil, so delegateIsForgotten can show that the
  // delegate's own destruction ends the registration.
  delegate.reset();
}

JNIEXPORT jboolean JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_delegateIsForgotten(JNIEnv*,
                                                                                       jclass) {
  return VideoAdUtil::getInstance()->getDelegate() == nullptr ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_jp_fenwic_Tarmaquest_testing_Probe_drainMainThreadQueue(JNIEnv*,
                                                                                    jclass) {
  // Runs the waiting reports on the calling thread and returns how many there were.
  return static_cast<jint>(engine::MainThreadQueue::instance().drain());
}

JNIEXPORT jobjectArray JNICALL
Java_jp_fenwic_Tarmaquest_testing_Probe_takeDelegateCalls(JNIEnv* env, jclass) {
  std::vector<std::string> calls;
  // No lock is taken here, so this belongs on the main thread, where the delegate writes. The swap
  // also lets the next call start from an empty list.
  calls.swap(delegateCalls);
  return toJava(env, calls);
}

}  // extern "C"
