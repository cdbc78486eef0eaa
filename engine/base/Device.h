#pragma once
// What the game may ask of the device it runs on.

#include <string>
#include <string_view>

namespace engine {

enum class TargetPlatform { LinuxDesktop, Android };

TargetPlatform getTargetPlatform();

// The user's language as a lower-case ISO 639 code ("en", "ja" ...): the
// override when one is set, else from the first of LC_ALL, LC_MESSAGES and
// LANG that is set; "en" when none is, or the locale is "C" or "POSIX".
std::string getDeviceLanguage();
// A language the player chose over the system's; "" follows the system again.
void setDeviceLanguageOverride(std::string_view code);

// Whether the player may touch the screen: always on a phone; on a desktop
// once the platform has found a touch screen (or a finger on it).
bool hasTouchScreen();
void setHasTouchScreen(bool present);

// The language code of one locale name such as "ja_JP.UTF-8" or "en"; "" when
// the name holds none (empty, "C", "POSIX").
std::string languageOfLocale(std::string_view locale);

}  // namespace engine
