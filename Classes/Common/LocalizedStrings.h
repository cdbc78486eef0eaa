#pragma once
// The key-to-text table of a "Localizable.strings" file and the folder that holds
// the file for a language.

#include <functional>
#include <map>
#include <string>
#include <string_view>

using LocalizedTable = std::map<std::string, std::string, std::less<>>;

class LocalizedStrings {
 public:
  LocalizedStrings() = delete;

  // One pair per line holding "=": the key is what precedes the character
  // before the first "=" (in `"key" = "text";` that character is the space),
  // trimmed of spaces and double quotes; the text is what follows the "=",
  // trimmed of leading spaces and quotes and trailing spaces, quotes, semicolons
  // and a carriage return. The first line for a key wins.
  static LocalizedTable parse(std::string_view contents);

  // "en.lproj" for English, "ja.lproj" for Japanese, "" for any other language.
  static std::string_view folderForLanguage(std::string_view language);
};
