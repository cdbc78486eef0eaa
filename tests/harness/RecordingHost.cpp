/*
 * Fakes the JNI function tables so that native code can call a Java host that is not there. Class,
 * method and string handles are pointers to small objects kept in file-wide lists, and a static
 * call turns its method handle back into name and signature to write the call down as text. The
 * constructor fills the tables and loads the bridge with them; the destructor unloads it before
 * dropping the objects. One host at a time is reachable, through `current`.
 */
#include "RecordingHost.h"

#include <cstdarg>
#include <deque>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/platform/jni/JniHelper.h"

namespace engine::testing {
namespace {

// Objects the stand-in hands out: classes, methods and strings, kept until the
// host goes (a test makes a handful).
struct FakeClass {};
struct FakeMethod {
  std::string name;
  std::string signature;
};
struct FakeString {
  std::u16string text;
};

RecordingHost* current = nullptr;
// Deques, because appending leaves the existing elements where they are; the handles given out are
// their addresses.
std::deque<FakeClass> classes;
std::deque<FakeMethod> methods;
std::deque<FakeString> strings;

// Needs a live host: `current` is dereferenced without a check.
RecordingHost& host(JNIEnv*) {
  return *current;
}

// One argument read off the call's list by its type in the signature; `at`
// moves past it.
std::string readArgument(std::string_view signature, std::size_t& at, va_list& args) {
  switch (signature[at++]) {
    case 'I':
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
      // Types narrower than int are promoted to int when passed as variable arguments, so all five
      // are read as int.
      return std::to_string(va_arg(args, int));
    case 'J':
      return std::to_string(va_arg(args, long long));
    case 'L': {
      const std::size_t end = signature.find(';', at);
      const std::string_view type = signature.substr(at, end - at);
      // Skips the semicolon, so the next read starts at the following type.
      at = end + 1;
      // Taken off the list whatever the class is, or the arguments after it would be read from the
      // wrong place.
      jobject object = va_arg(args, jobject);
      if (type != "java/lang/String") return "object";
      if (!object) return "null";
      return "\"" + utf16ToUtf8(reinterpret_cast<FakeString*>(object)->text) + "\"";
    }
    default:
      return "?";
  }
}

void recordCall(JNIEnv* env, jmethodID id, va_list args) {
  const auto* method = reinterpret_cast<const FakeMethod*>(id);
  std::string call = method->name + "(";
  const std::string_view signature = method->signature;
  // Starts behind the opening bracket. For a method `open` with signature (ILjava/lang/String;)V,
  // called with 3 and "a", the loop reads I, then the string, stops at the closing bracket and
  // records open(3, "a").
  std::size_t at = 1;
  va_list list;  // a copy of its own, read as the signature says
  va_copy(list, args);
  while (at < signature.size() && signature[at] != ')') {
    // The text ends in a bracket only before the first argument, since rendered arguments end in a
    // digit, a letter or a quote.
    if (call.back() != '(') call += ", ";
    call += readArgument(signature, at, list);
  }
  va_end(list);
  host(env).record(call + ")");
}

// The anchor class the stand-in is loaded with: not found, so the bridge keeps
// no class loader and looks every class up directly.
constexpr char kNoLoaderAnchor[] = "testing/RecordingHost/NoLoader";

jclass findClass(JNIEnv*, const char* name) {
  if (std::string_view(name) == kNoLoaderAnchor) return nullptr;
  classes.emplace_back();
  return reinterpret_cast<jclass>(&classes.back());
}
jmethodID getStaticMethodID(JNIEnv*, jclass, const char* name, const char* signature) {
  // Both are kept because a later call brings only the method id, and the signature is what tells
  // how to read its arguments.
  methods.push_back({name, signature});
  return reinterpret_cast<jmethodID>(&methods.back());
}
void callStaticVoidMethodV(JNIEnv* env, jclass, jmethodID id, va_list args) {
  recordCall(env, id, args);
}
jboolean callStaticBooleanMethodV(JNIEnv* env, jclass, jmethodID id, va_list args) {
  recordCall(env, id, args);
  return host(env).booleanAnswer() ? JNI_TRUE : JNI_FALSE;
}
jstring newString(JNIEnv*, const jchar* text, jsize length) {
  // The length counts UTF-16 units and the text need not end in a zero, so it is copied by length.
  strings.push_back(
      {std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length))});
  return reinterpret_cast<jstring>(&strings.back());
}
jsize getStringLength(JNIEnv*, jstring text) {
  return static_cast<jsize>(reinterpret_cast<FakeString*>(text)->text.size());
}
void getStringRegion(JNIEnv*, jstring text, jsize start, jsize length, jchar* out) {
  const auto& chars = reinterpret_cast<FakeString*>(text)->text;
  for (jsize i = 0; i < length; ++i) out[i] = chars[static_cast<std::size_t>(start + i)];
}
jboolean exceptionCheck(JNIEnv*) {
  return JNI_FALSE;
}
void exceptionClear(JNIEnv*) {}
void exceptionDescribe(JNIEnv*) {}
// Nothing to release: the objects stay in the lists until the host is destroyed.
void deleteLocalRef(JNIEnv*, jobject) {}

jint getEnv(JavaVM*, void** env, jint) {
  *env = current ? current->env() : nullptr;
  // Without a host the thread is reported as detached and the environment is null.
  return current ? JNI_OK : JNI_EDETACHED;
}

}  // namespace

RecordingHost::RecordingHost() {
  // The tables start zeroed, so a JNI function not set here is a null pointer, and new bridge code
  // that uses one needs an entry.
  envTable_.FindClass = findClass;
  envTable_.GetStaticMethodID = getStaticMethodID;
  envTable_.CallStaticVoidMethodV = callStaticVoidMethodV;
  envTable_.CallStaticBooleanMethodV = callStaticBooleanMethodV;
  envTable_.NewString = newString;
  envTable_.GetStringLength = getStringLength;
  envTable_.GetStringRegion = getStringRegion;
  envTable_.ExceptionCheck = exceptionCheck;
  envTable_.ExceptionClear = exceptionClear;
  envTable_.ExceptionDescribe = exceptionDescribe;
  envTable_.DeleteLocalRef = deleteLocalRef;
  env_.functions = &envTable_;
  vmTable_.GetEnv = getEnv;
  vm_.functions = &vmTable_;
  // Set before onLoad, so that lookups made while loading already reach this host.
  current = this;
  LogCapture quiet;  // the missing anchor's warning is expected
  jni::onLoad(&vm_, kNoLoaderAnchor);
}

RecordingHost::~RecordingHost() {
  // Unloads while `current` is still set; the handles become invalid only with the clears below.
  jni::onUnload();
  current = nullptr;
  classes.clear();
  methods.clear();
  strings.clear();
}

std::vector<std::string> RecordingHost::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> RecordingHost::callsTo(const std::string& method) const {
  std::vector<std::string> out;
  // Compares the bracket too, so asking for `open` does not match a call to `openUrl`. The loop
  // runs over a copy, with the lock already released.
  for (const auto& call : calls())
    if (call.compare(0, method.size() + 1, method + "(") == 0) out.push_back(call);
  return out;
}

void RecordingHost::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void RecordingHost::record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

}  // namespace engine::testing
