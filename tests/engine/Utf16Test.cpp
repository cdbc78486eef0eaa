/*
 * Runs two tables of strings through the UTF-8 to UTF-16 conversion and back. They are separate
 * because replacement loses information: malformed input becomes U+FFFD and cannot be restored.
 */
#include "engine/base/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  // A std::string rather than a pointer, so that a case can carry its length and hold a NUL in the
  // middle.
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf16, ConvertsEveryPlaneAndReplacesMalformedBytes) {
  const Case cases[] = {
      {"ascii", "Tarmaquest", u"Tarmaquest"},
      {"empty", "", u""},
      {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
      {"japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", u"\u65E5\u672C\u8A9E"},
      {"four-byte", "A\xF0\x9F\x98\x80Z", u"A\xD83D\xDE00Z"},
      {"highest", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"truncated at end", "a\xE6\x97", u"a\uFFFD"},
      {"truncated mid-text", "\xE6\x97Z", u"\uFFFDZ"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"invalid lead", "\xFFok", u"\uFFFDok"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16, ComesBackToUtf8WithLoneSurrogatesReplaced) {
  // In "high then high" only the first unit is replaced; the second must remain available to pair
  // with DE00.
  const Case cases[] = {
      {"ascii", "run --size 480x320", u"run --size 480x320"},
      {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
      {"japanese path", "/tmp/\xE6\x97\xA5.png", u"/tmp/\u65E5.png"},
      {"pair", "A\xF0\x9F\x98\x80Z", u"A\xD83D\xDE00Z"},
      {"highest", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"lone high at end", "a\xEF\xBF\xBD", u"a\xD83D"},
      {"lone low", "\xEF\xBF\xBDz", u"\xDE00z"},
      {"high then high", "\xEF\xBF\xBD\xF0\x9F\x98\x80", u"\xD83D\xD83D\xDE00"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.name;
}

}  // namespace
