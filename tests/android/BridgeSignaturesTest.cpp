// The bridge's host methods as the game's library calls them, against the
// desktop host and the phone's activity: each must find the same static
// methods by name and signature in both.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

using Signatures = std::map<std::string, std::string>;  // name -> JNI descriptor

std::string read(const std::string& relative) {
  std::ifstream in(std::string(TARMAQUEST_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the library looks up: callHost("name", "descriptor", ...).
Signatures nativeCalls(const std::string& source) {
  Signatures calls;
  const std::regex call(R"re(callHost\("(\w+)",\s*"([^"]+)")re");
  for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
    calls[(*it)[1]] = (*it)[2];
  return calls;
}

std::string descriptorOf(const std::string& type) {
  static const std::map<std::string, std::string> kTypes = {
      {"int", "I"}, {"boolean", "Z"}, {"long", "J"}, {"String", "Ljava/lang/String;"}};
  const auto found = kTypes.find(type);
  return found == kTypes.end() ? "?" + type + "?" : found->second;
}

// A Java class's public static void methods with their descriptors (main aside).
Signatures hostMethods(const std::string& source) {
  Signatures methods;
  const std::regex method(R"(public static void (\w+)\(([^)]*)\))");
  const std::regex parameter(R"((\w+)\s+\w+)");
  for (std::sregex_iterator it(source.begin(), source.end(), method), end; it != end; ++it) {
    if ((*it)[1] == "main") continue;
    const std::string parameters = (*it)[2];
    std::string descriptor = "(";
    for (std::sregex_iterator p(parameters.begin(), parameters.end(), parameter); p != end; ++p)
      descriptor += descriptorOf((*p)[1]);
    methods[(*it)[1]] = descriptor + ")V";
  }
  return methods;
}

TEST(BridgeSignaturesTest, TheDesktopHostAndTheActivityOfferWhatTheLibraryCalls) {
  const Signatures calls = nativeCalls(read("Classes/Native/NativeInterface_Jni.cpp"));
  ASSERT_GE(calls.size(), 12u) << "the bridge's calls were not found";
  EXPECT_EQ(calls.at("reportScore"), "(II)V");
  const Signatures desktop = hostMethods(read("host/java/jp/fenwic/Tarmaquest/Tarmaquest.java"));
  const Signatures phone =
      hostMethods(read("android/app/src/main/java/jp/fenwic/Tarmaquest/Tarmaquest.java"));
  // Exactly the library's calls, each with its descriptor: a method the
  // library does not call would be dead on both sides.
  EXPECT_EQ(desktop, calls);
  EXPECT_EQ(phone, calls);
}

TEST(BridgeSignaturesTest, DescriptorsAreReadFromJavaParameters) {
  const Signatures read = hostMethods(
      "public static void a() {}\n"
      "public static void b(int x, String y) {}\n"
      "public static void main(String[] args) {}\n"
      "static void hidden(int x) {}\n");
  EXPECT_EQ(read, (Signatures{{"a", "()V"}, {"b", "(ILjava/lang/String;)V"}}));
}

}  // namespace
