/*
 * Carries calls from C++ to static void methods of the host activity through JNI. Each bridge
 * function that reaches the host names a method and its signature and passes its arguments to
 * callHost, which looks the method up, converts the arguments, makes the call and releases the
 * local references. A failure on the way is logged and the call dropped, so callers get no result.
 * Nothing is cached between calls.
 */
#include "Native/NativeInterface_Jni.h"

#include <tuple>

#include "engine/base/PlatformLog.h"
#include "engine/platform/jni/JniHelper.h"

namespace {

constexpr const char* kLogTag = "NativeInterface";

#define BRIDGE_LOG(...) engine::platformLog(engine::LogPriority::Debug, kLogTag, __VA_ARGS__)

struct HostMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference, deleted after the call
  jmethodID methodID = nullptr;
};

// Tries the environment the thread already has and attaches the thread when there is none. Null
// means both failed.
JNIEnv* attachEnv() {
  if (JNIEnv* env = engine::jni::getEnv()) return env;
  BRIDGE_LOG("Failed to get the environment using GetEnv()");
  JNIEnv* env = engine::jni::attachCurrentThread();
  if (!env) BRIDGE_LOG("Failed to get the environment using AttachCurrentThread()");
  return env;
}

jclass findHostClass(JNIEnv* env) {
  jclass found = engine::jni::findClass(env, kHostActivityClass);
  if (!found) BRIDGE_LOG("Failed to find class of %s", kHostActivityClass);
  return found;
}

// Fills info on success alone; the caller then owns the class reference in it. On failure info is
// untouched and nothing is left to release.
bool lookUpHostMethod(HostMethodInfo& info, const char* name, const char* signature) {
  JNIEnv* env = attachEnv();
  if (!env) return false;
  jclass classID = findHostClass(env);
  if (!classID) return false;
  jmethodID methodID = engine::jni::getStaticMethodID(env, classID, name, signature);
  if (!methodID) {
    BRIDGE_LOG("Failed to find static method id of %s", name);
    // Local references are freed by hand because a thread that does not return to Java would
    // otherwise pile them up until its table is full.
    env->DeleteLocalRef(classID);
    return false;
  }
  info = {env, classID, methodID};
  return true;
}

// Arguments in host form: integers as they are, texts as host strings that are
// released after the call.
jint toHost(JNIEnv*, int value) {
  return value;
}
jstring toHost(JNIEnv* env, const char* text) {
  // A null text becomes an empty host string, so a null result here means that making the string
  // failed.
  return engine::jni::newString(env, text ? text : "");
}
// Integers need no conversion that could fail; the overload lets callHost test all arguments
// alike.
bool isMade(jint) {
  return true;
}
bool isMade(jstring text) {
  return text != nullptr;
}
void release(JNIEnv*, jint) {}
void release(JNIEnv* env, jstring text) {
  if (text) env->DeleteLocalRef(text);
}

// Looks the static void method up afresh and calls it with `args` in order.
template <typename... Args>
void callHost(const char* name, const char* signature, Args... args) {
  HostMethodInfo info;
  if (!lookUpHostMethod(info, name, signature)) return;
  JNIEnv* env = info.env;
  // Braced initialisation makes the host strings in argument order.
  const std::tuple hostArgs{toHost(env, args)...};
  std::apply(
      [&](auto... host) {
        // With no arguments the fold is true, so "()V" methods are called as well.
        if ((isMade(host) && ...)) {
          env->CallStaticVoidMethod(info.classID, info.methodID, host...);
          // Comes right after the call, because most JNI functions must not be used while a Java
          // exception is pending.
          engine::jni::checkException(env, name);
        } else {
          BRIDGE_LOG("Failed to make the host strings for %s", name);
        }
        (release(env, host), ...);
      },
      hostArgs);
  // Reached whether or not the host strings could be made, so the class reference is released on
  // both paths.
  env->DeleteLocalRef(info.classID);
}

}  // namespace

// The host activity has no web page call on this platform.
void launchUrlJNI(const char*) {}

void launchTwitterJNI(const char* text) {
  callHost("launchTwitter", "(Ljava/lang/String;)V", text);
}

void launchTwitterWithImageJNI(const char* text, const char* imagePath) {
  callHost("launchTwitterWithImage", "(Ljava/lang/String;Ljava/lang/String;)V", text, imagePath);
}

void launchReviewJNI() {
  callHost("launchReview", "()V");
}

void showIconAdJNI(int placement) {
  callHost("showIconAd", "(I)V", placement);
}
void showAdSplashJNI(int kind) {
  callHost("showAdSplash", "(I)V", kind);
}
void showAdSplashEndingJNI(int kind) {
  callHost("showAdSplashEnding", "(I)V", kind);
}

void rankingAllLeaderBoardJNI() {
  callHost("showAllLeaderBoard", "()V");
}
void rankingLeaderBoardJNI(int board) {
  callHost("showLeaderBoard", "(I)V", board);
}
void rankingReportScoreJNI(int score, int board) {
  // "(II)V" is two ints and no result; the host method receives the score first, then the board.
  callHost("reportScore", "(II)V", score, board);
}
void rankingReportAchievementJNI(int achievement) {
  callHost("reportAchievement", "(I)V", achievement);
}

void sendStartTrackingJNI(int value) {
  callHost("sendStartTracking", "(I)V", value);
}
void sendClearTrackingJNI(int value) {
  callHost("sendClearTracking", "(I)V", value);
}
