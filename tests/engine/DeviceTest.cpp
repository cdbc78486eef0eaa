/*
 * Checks how a locale name is cut down to a language code and which environment variable decides
 * the device language. The second test changes the process environment, so a guard object declared
 * first saves the three variables and restores them when the test ends.
 */
#include "engine/base/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(Device, LanguageOfLocaleNames) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The language is the part before an underscore, dot or at sign, in lower case. Names that give
  // no usable code, such as C, x or toolong_XX, answer an empty string.
  for (const Case c : {Case{"ja_JP.UTF-8", "ja"}, Case{"en_US.UTF-8", "en"}, Case{"en", "en"},
                       Case{"de_DE@euro", "de"}, Case{"FR_fr", "fr"}, Case{"ast_ES", "ast"},
                       Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""}, Case{"", ""},
                       Case{"x", ""}, Case{"_JP", ""}, Case{"toolong_XX", ""}}) {
    EXPECT_EQ(engine::languageOfLocale(c.locale), c.language) << c.locale;
  }
}

// Sets the locale variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    // Values are copied because a later setenv may invalidate getenv's pointer. An unset variable
    // stays empty here, so it is unset again afterwards.
    for (int i = 0; i < 3; ++i)
      if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

TEST(Device, LanguageComesFromTheFirstLocaleVariableSet) {
  LocaleEnvironment environment;
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  };
  for (const Case c :
       {Case{nullptr, nullptr, "ja_JP.UTF-8", "ja"}, Case{nullptr, "fr_FR", "ja_JP.UTF-8", "fr"},
        Case{"de_DE", "fr_FR", "ja_JP.UTF-8", "de"},
        Case{"", "", "ja_JP", "ja"},  // empty counts as unset
        Case{"C", nullptr, "ja_JP", "en"}, Case{nullptr, nullptr, nullptr, "en"}}) {
    LocaleEnvironment::set("LC_ALL", c.all);
    LocaleEnvironment::set("LC_MESSAGES", c.messages);
    LocaleEnvironment::set("LANG", c.lang);
    EXPECT_EQ(engine::getDeviceLanguage(), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
