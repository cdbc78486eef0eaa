/*
 * Looks up static methods of the host's class by name and signature, calls them and turns failures
 * into a log line and, where there is an answer, false.
 */
#include "VideoAd/VideoAdUtil_Jni.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

namespace {

// Failure lines name this file and the line of the call.
constexpr const char* kSourceName = "Classes/VideoAd/VideoAdUtil_Jni";

bool callHostBoolean(const char* name, int line) {
  engine::jni::StaticMethodInfo info;
  if (!engine::jni::getStaticMethodInfo(info, kVideoAdActivityClass, name, "()Z")) {
    engine::log("%s %d: error to get methodInfo", kSourceName, line);
    return false;
  }
  const jboolean answer = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
  // Checked before the answer is used, because a call that threw returns no meaningful value; an
  // exception therefore counts as false.
  const bool threw = engine::jni::checkException(info.env, name);
  // Released by hand, since local references otherwise pile up until control returns to Java.
  info.env->DeleteLocalRef(info.classID);
  return !threw && answer != JNI_FALSE;
}

}  // namespace

bool showAdVideoJNI() {
  // __LINE__ is taken here, so the log tells the two callers of the shared helper apart.
  return callHostBoolean("showAdVideo", __LINE__);
}

bool getIsVideoAvailableJNI() {
  return callHostBoolean("getIsVideoAvailable", __LINE__);
}

void closeVideoJNI() {
  engine::jni::StaticMethodInfo info;
  if (!engine::jni::getStaticMethodInfo(info, kVideoAdActivityClass, "closeVideo", "()V")) {
    engine::log("%s %d: error to get methodInfo", kSourceName, __LINE__);
    return;
  }
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  engine::jni::checkException(info.env, "closeVideo");
  info.env->DeleteLocalRef(info.classID);
}
