/*
 * Connects native threads to the Java virtual machine and looks up host classes and static
 * methods. onLoad() must run first: it stores the machine and, through the anchor class, the
 * application's class loader, which the other functions share as atomics. getStaticMethodInfo() is
 * the usual path: it attaches the thread, finds the class through that loader and then the method.
 * Failed lookups clear the pending Java exception, because most JNI calls are not allowed while
 * one is pending.
 */
#include "engine/platform/jni/JniHelper.h"

#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Utf16.h"

namespace engine::jni {
namespace {

constexpr jint kVersion = JNI_VERSION_1_4;

std::atomic<JavaVM*> javaVM{nullptr};
// A global reference to the host application's class loader, and its loadClass.
std::atomic<jobject> classLoader{nullptr};
std::atomic<jmethodID> loadClassMethod{nullptr};

// Detaches the thread at its end when this library attached it; a thread left
// attached would keep a phone's runtime from letting it end cleanly.
struct AttachedThread {
  bool attached = false;
  // Runs at thread exit. The machine is tested as well, since onUnload() may have cleared it by
  // then.
  ~AttachedThread() {
    if (JavaVM* vm = javaVM.load(); attached && vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread attachedThread;

void captureClassLoader(JNIEnv* env, const char* anchorClass) {
  jclass anchor = env->FindClass(anchorClass);
  if (!anchor) {
    env->ExceptionClear();
    logWarning("JniHelper: %s is not found at load; classes are looked up by the default loader",
               anchorClass);
    return;
  }
  jclass classClass = env->GetObjectClass(anchor);
  jmethodID getClassLoader =
      env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  // Either lookup may fail and leave an exception, so each step is followed by a check before the
  // next JNI call. If the loader or its method is missing, nothing is stored and findClass() keeps
  // using FindClass.
  jobject loader = getClassLoader ? env->CallObjectMethod(anchor, getClassLoader) : nullptr;
  checkException(env, "Class.getClassLoader");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID loadClass = loaderClass ? env->GetMethodID(loaderClass, "loadClass",
                                                       "(Ljava/lang/String;)Ljava/lang/Class;")
                                    : nullptr;
  checkException(env, "ClassLoader.loadClass lookup");
  if (loader && loadClass) {
    // The method is stored before the loader: findClass() tests only the loader, so a thread that
    // sees it set also finds the method set.
    loadClassMethod = loadClass;
    classLoader = env->NewGlobalRef(loader);
  }
  for (jobject local : {static_cast<jobject>(anchor), static_cast<jobject>(classClass), loader,
                        static_cast<jobject>(loaderClass)})
    if (local) env->DeleteLocalRef(local);
}

// "a/b/C" to "a.b.C", the form ClassLoader.loadClass takes.
jstring binaryName(JNIEnv* env, const char* className) {
  char dotted[512];
  const std::size_t length = std::strlen(className);
  // Names of up to 511 characters fit with their terminator, which the loop copies too (i <=
  // length). A longer name gives null, and findClass() then reports the class as not found.
  if (length >= sizeof dotted) return nullptr;
  for (std::size_t i = 0; i <= length; ++i) dotted[i] = className[i] == '/' ? '.' : className[i];
  return newString(env, dotted);
}

}  // namespace

jint onLoad(JavaVM* vm, const char* anchorClass) {
  javaVM = vm;
  JNIEnv* env = getEnv();
  if (!env) {
    logWarning("JniHelper: no environment on the loading thread");
    // The version is returned even here, so the library still loads; only the class loader stays
    // unset.
    return kVersion;
  }
  captureClassLoader(env, anchorClass);
  return kVersion;
}

void onUnload() {
  // The global reference goes first, because getEnv() needs the machine that is cleared last.
  if (JNIEnv* env = getEnv(); env && classLoader.load()) env->DeleteGlobalRef(classLoader.load());
  classLoader = nullptr;
  loadClassMethod = nullptr;
  javaVM = nullptr;
}

JavaVM* getJavaVM() {
  return javaVM.load();
}

JNIEnv* getEnv() {
  JavaVM* vm = javaVM.load();
  if (!vm) return nullptr;
  void* env = nullptr;
  return vm->GetEnv(&env, kVersion) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

JNIEnv* attachCurrentThread() {
  if (JNIEnv* env = getEnv()) return env;
  JavaVM* vm = javaVM.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  // Reached only by a thread that was not attached. One the host attached has returned above, so
  // its flag stays false and it is not detached at its end.
  if (attachAsDaemon(*vm, &env) != JNI_OK) return nullptr;
  attachedThread.attached = true;
  return env;
}

jclass findClass(JNIEnv* env, const char* className) {
  jobject loader = classLoader.load();
  if (!loader) {
    jclass found = env->FindClass(className);
    if (!found) env->ExceptionClear();
    return found;
  }
  // loadClass wants dots: "java/lang/String" is passed as "java.lang.String". The name is deleted
  // at once, since local references on an attached native thread otherwise pile up until it
  // detaches.
  jstring name = binaryName(env, className);
  if (!name) return nullptr;
  auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClassMethod.load(), name));
  env->DeleteLocalRef(name);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();  // ClassNotFoundException: the caller logs what it missed
    return nullptr;
  }
  return found;
}

jmethodID getStaticMethodID(JNIEnv* env, jclass classRef, const char* name, const char* signature) {
  jmethodID method = env->GetStaticMethodID(classRef, name, signature);
  if (!method) env->ExceptionClear();  // NoSuchMethodError
  return method;
}

bool checkException(JNIEnv* env, const char* call) {
  if (!env->ExceptionCheck()) return false;
  // Printing has to come before clearing, as there is nothing left to describe afterwards.
  env->ExceptionDescribe();
  env->ExceptionClear();
  logWarning("JniHelper: the host threw in %s", call);
  return true;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
  // NewStringUTF expects modified UTF-8, which encodes characters outside the basic plane
  // differently. Going through UTF-16 avoids that: U+1F600, four bytes in UTF-8, becomes two
  // jchars.
  const std::u16string utf16 = utf8ToUtf16(utf8);
  static_assert(sizeof(char16_t) == sizeof(jchar));
  jstring result = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                  static_cast<jsize>(utf16.size()));
  if (!result) checkException(env, "NewString");
  return result;
}

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string utf16(static_cast<std::size_t>(length), u'\0');
  static_assert(sizeof(char16_t) == sizeof(jchar));
  // The region is copied into our own buffer, so there is nothing to release afterwards.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
  return utf16ToUtf8(utf16);
}

bool getStaticMethodInfo(StaticMethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
  JNIEnv* env = attachCurrentThread();
  if (!env) {
    logWarning("JniHelper: no host environment for this thread");
    return false;
  }
  jclass classRef = findClass(env, className);
  if (!classRef) {
    logWarning("JniHelper: class %s is not found", className);
    return false;
  }
  jmethodID method = getStaticMethodID(env, classRef, methodName, signature);
  if (!method) {
    logWarning("JniHelper: static method %s %s of %s is not found", methodName, signature,
               className);
    // On failure the class reference is dropped here and `info` is left as it was; on success it
    // passes to the caller.
    env->DeleteLocalRef(classRef);
    return false;
  }
  info = {env, classRef, method};
  return true;
}

}  // namespace engine::jni
