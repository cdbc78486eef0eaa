#include "engine/base/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

TargetPlatform getTargetPlatform() {
#if defined(__ANDROID__)
  return TargetPlatform::Android;
#else
  return TargetPlatform::LinuxDesktop;
#endif
}

std::string languageOfLocale(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
  std::string code;
  for (const char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // ISO 639 codes have two or three letters; anything else is not a language name.
  if (code.size() < 2 || code.size() > 3) return {};
  return code;
}

namespace {

std::string& languageOverride() {
  static std::string code;
  return code;
}

bool touchScreenFound = false;

}  // namespace

void setDeviceLanguageOverride(std::string_view code) {
  languageOverride() = code;
}

bool hasTouchScreen() {
  return getTargetPlatform() == TargetPlatform::Android || touchScreenFound;
}

void setHasTouchScreen(bool present) {
  touchScreenFound = present;
}

std::string getDeviceLanguage() {
  if (!languageOverride().empty()) return languageOverride();
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    // The first variable that is set decides, as it does for the C library.
    const std::string code = languageOfLocale(value);
    return code.empty() ? "en" : code;
  }
  return "en";
}

}  // namespace engine
