/*
 * Carries video requests out to the host and the host's reports back to the game. Requests go
 * straight through the JNI wrappers. Reports arrive in the exported Java_ functions, which log,
 * copy what they need and post a task to the main-thread queue; that task calls videoAds, which
 * passes the report to the delegate if one is set.
 */
#include "VideoAd/VideoAdUtil_Android.h"

#include <jni.h>

#include "VideoAd/VideoAdUtil_Jni.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace {

// Made when the library is loaded; registers itself as the shared instance.
VideoAdUtil_Android videoAds;

}  // namespace

VideoAdUtil_Android::VideoAdUtil_Android() {
  // Works during static initialisation because sharedInstance starts as a constant null, set
  // before any constructor runs, so no later initialisation can wipe this registration.
  share();
}

bool VideoAdUtil_Android::showAdVideo(VideoAdDelegate* newDelegate) {
  // Stored before the host is asked, so that a report following the request finds its receiver. It
  // stays set even when the call answers false.
  delegate = newDelegate;
  return showAdVideoJNI();
}

void VideoAdUtil_Android::setDelegate(VideoAdDelegate* newDelegate) {
  delegate = newDelegate;
}

void VideoAdUtil_Android::destroyDelegate() {
  delegate = nullptr;
}

bool VideoAdUtil_Android::getIsVideoAvailable() {
  return getIsVideoAvailableJNI();
}

void VideoAdUtil_Android::reportVideoAdAvailable() {
  if (delegate) delegate->onReportVideoAdAvailable();
}

void VideoAdUtil_Android::didVideoAdShowFinish(bool) {
  if (delegate) delegate->showVideoAdCallbackDidFinishVideoSucceeded();
}

void VideoAdUtil_Android::reportVideoAdClosed() {
  if (delegate) delegate->onReportVideoAdClosed();
}

void VideoAdUtil_Android::reportVideoShown(float seconds) {
  if (delegate) delegate->onVideoShown(seconds);
}

void VideoAdUtil_Android::closeVideo() {
  closeVideoJNI();
}

// The host's reports. The delegate is looked at only when the main thread runs
// the task, so one forgotten in between is never called.
extern "C" {

// The JVM finds this function by its name, which spells out the Java package, class and method;
// renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_VideoAdActivity_reportVideoAdAvailable(JNIEnv*,
                                                                                        jclass) {
  engine::log("reportVideoAdAvailable");
  engine::MainThreadQueue::instance().post([] { videoAds.reportVideoAdAvailable(); });
}

JNIEXPORT void JNICALL
Java_jp_fenwic_Tarmaquest_VideoAdActivity_didVideoAdShowFinish(JNIEnv*, jclass, jboolean finished) {
  engine::log("didVideoAdShowFinish");
  const bool wasFinished = finished != JNI_FALSE;
  // The flag is captured by value, since this call has returned by the time the task runs.
  engine::MainThreadQueue::instance().post(
      [wasFinished] { videoAds.didVideoAdShowFinish(wasFinished); });
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_VideoAdActivity_reportVideoAdClosed(JNIEnv*,
                                                                                     jclass) {
  engine::log("reportVideoAdClosed");
  engine::MainThreadQueue::instance().post([] { videoAds.reportVideoAdClosed(); });
}

JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_VideoAdActivity_videoShown(JNIEnv*, jclass,
                                                                            jlong millis) {
  engine::log("videoShown");
  // The host counts in milliseconds, the delegate in seconds: 1500 becomes 1.5.
  const float seconds = static_cast<float>(millis) / 1000.0f;
  engine::MainThreadQueue::instance().post([seconds] { videoAds.reportVideoShown(seconds); });
}

}  // extern "C"
