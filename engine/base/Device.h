#pragma once
// What the game may ask of the device it runs on.

#include <string>
#include <string_view>

namespace engine {

enum class TargetPlatform { LinuxDesktop, Android };

TargetPlatform getTargetPlatform();

// The user's language as a lower-case ISO 639 code ("en", "ja" ...), from the
// first of LC_ALL, LC_MESSAGES and LANG that is set; "en" when none is, or the
// locale is "C" or "POSIX".
std::string getDeviceLanguage();

// The language code of one locale name such as "ja_JP.UTF-8" or "en"; "" when
// the name holds none (empty, "C", "POSIX").
std::string languageOfLocale(std::string_view locale);

}  // namespace engine
