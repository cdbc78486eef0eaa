/*
 * Checks the parser that turns lines of the form "key" = "text"; into a table, and the choice of a
 * folder by language code. Single lines come first, with their spacing and quoting quirks, then
 * several lines together, where a repeated key matters.
 */
#include "Common/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

TEST(LocalizedStrings, SplitsKeysAndTexts) {
  struct Case {
    const char* line;
    // No value means the line adds no entry, which differs from an entry whose key or text is
    // empty.
    std::optional<std::pair<std::string, std::string>> pair;
  };
  const Case cases[] = {
      {R"("title" = "Start!";)", {{"title", "Start!"}}},
      // No spaces: the dropped character before "=" is the closing quote.
      {R"("retry"="Once more";)", {{"retry", "Once more"}}},
      // An unquoted key written right before "=" loses its last letter.
      {R"(share= "Tell a friend";)", {{"shar", "Tell a friend"}}},
      {R"(   "padded"   =    "  both ends  "  ;  )", {{"padded", "both ends"}}},
      {R"("sum" = "1 + 1 = 2";)", {{"sum", "1 + 1 = 2"}}},  // only the first "=" splits
      {"\"crlf\" = \"Windows\";\r", {{"crlf", "Windows"}}},
      {R"(= "no key";)", {{"", "no key"}}},
      {R"("empty" = "";)", {{"empty", ""}}},
      {"/* a comment without the sign */", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const LocalizedTable table = LocalizedStrings::parse(c.line);
    if (!c.pair) {
      EXPECT_TRUE(table.empty());
      continue;
    }
    // This has to stop the test on failure, because begin() of an empty table must not be
    // dereferenced.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->first, c.pair->first);
    EXPECT_EQ(table.begin()->second, c.pair->second);
  }
}

TEST(LocalizedStrings, FirstLineForAKeyWinsAcrossLines) {
  const LocalizedTable table = LocalizedStrings::parse(
      "\"a\" = \"first\";\n\n\"b\" = \"other\";\n\"a\" = \"second\";\n\"c\" = \"last, no "
      "newline\";");
  // The blank line adds nothing, and the last line counts although no newline ends it.
  EXPECT_EQ(table, (LocalizedTable{{"a", "first"}, {"b", "other"}, {"c", "last, no newline"}}));
}

TEST(LocalizedStrings, FolderByLanguage) {
  EXPECT_EQ(LocalizedStrings::folderForLanguage("en"), "en.lproj");
  EXPECT_EQ(LocalizedStrings::folderForLanguage("ja"), "ja.lproj");
  EXPECT_EQ(LocalizedStrings::folderForLanguage("fr"), "");
}

}  // namespace
