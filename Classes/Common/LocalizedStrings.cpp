/*
 * Builds the key-to-text table by cutting the contents into lines and each line at its first "=",
 * copying characters only when a pair enters the table. Lines without "=" are passed over, and
 * there is no syntax for comments or escapes. Folder names come from a separate fixed choice by
 * language code.
 */
#include "Common/LocalizedStrings.h"
#include "Assets/AssetNames.h"

namespace {

std::string_view trimFront(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view trimBack(std::string_view text, std::string_view characters) {
  const std::size_t last = text.find_last_not_of(characters);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

void addLine(std::string_view line, LocalizedTable& table) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  // The character just before "=" is dropped whatever it is.
  const std::string_view keyPart = line.substr(0, equals == 0 ? 0 : equals - 1);
  // `"a"="b";` loses its closing quote instead of a space and still gives a, but an unquoted
  // `ab=c` gives the key a.
  const std::string_view key = trimBack(trimFront(keyPart, " \""), " \"");
  // A file saved with CRLF line ends would otherwise keep `";\r` on every text.
  const std::string_view text = trimBack(trimFront(line.substr(equals + 1), " \""), " \";\r");
  if (table.find(key) == table.end()) table.emplace(key, text);
}

}  // namespace

LocalizedTable LocalizedStrings::parse(std::string_view contents) {
  LocalizedTable table;
  while (!contents.empty()) {
    const std::size_t end = contents.find('\n');
    addLine(contents.substr(0, end), table);
    // The last line may lack a newline; npos + 1 would wrap to 0 and the loop would never end.
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
  }
  return table;
}

std::string_view LocalizedStrings::folderForLanguage(std::string_view language) {
  if (language == "en") return AssetNames::kEnglishFolder;
  if (language == "ja") return AssetNames::kJapaneseFolder;
  return {};
}
