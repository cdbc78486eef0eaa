/*
 * Writes a small text font and its page picture into a scratch asset folder, loads them as a
 * bitmap font, and checks the parsed metrics, the text layout, the failure paths and the font
 * cache. The fixture's quads helper lays text out into the shared layout_ member and returns just
 * the destination rectangles, so a test compares those first and then reads the block size or the
 * source rectangles of the latest layout from layout_.
 */
#include "engine/resources/BitmapFont.h"

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/base/Log.h"
#include "engine/resources/BitmapFontCache.h"
#include "engine/resources/TextLayout.h"

namespace {

// Glyph ids are decimal code points: 65 is A, 86 is V, 32 the space and 12354 is U+3042. Z has no
// entry, which the missing-glyph tests rely on. The rectangles expected below are worked out from
// these numbers, so a changed width, offset or advance means recomputing them.
const char* const kFont = R"(info face="Test Sans" size=10 bold=0 italic=0 charset="" unicode=1
common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1 packed=0
page id=0 file="font 0.png"
chars count=4
char id=65    x=0  y=0 width=5 height=7 xoffset=1 yoffset=2 xadvance=6 page=0 chnl=15
char id=86    x=5  y=0 width=5 height=7 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15
char id=32    x=0  y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15
char id=12354 x=10 y=0 width=9 height=9 xoffset=0 yoffset=1 xadvance=10 page=0 chnl=15
kernings count=1
kerning first=65 second=86 amount=-1
)";

class BitmapFontTest : public testsupport::ScratchAssets {
 protected:
  void SetUp() override {
    ScratchAssets::SetUp();
    // The size agrees with scaleW and scaleH, and the glyph rectangles lie inside it, the farthest
    // reaching x = 10 + 9 = 19. A glyph that leaves its page makes loading fail, as the
    // outside-page case shows.
    writePng("fonts/font 0.png", 32, 16, [](int, int) { return engine::Color4B{}; });
    writeFile("fonts/test.fnt", kFont);
  }

  engine::RefPtr<engine::BitmapFont> load() { return engine::BitmapFont::create("fonts/test.fnt"); }

  // The same layout_ is used again for each call, and the alignment test expects three quads every
  // time, so layoutText has to replace the old contents rather than append to them.
  std::vector<engine::Rect> quads(const engine::BitmapFont& font, std::string_view text,
                                  engine::TextAlignment alignment) {
    engine::layoutText(font, text, alignment, layout_);
    std::vector<engine::Rect> result;
    for (const auto& quad : layout_.quads) result.push_back(quad.quad);
    return result;
  }

  engine::TextLayout layout_;
};

TEST_F(BitmapFontTest, ReadsMetricsPagesAndKerning) {
  const auto font = load();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->getFace(), "Test Sans");
  EXPECT_EQ(font->getLineHeight(), 10);
  EXPECT_EQ(font->getBase(), 8);
  ASSERT_EQ(font->getPages().size(), 1u);
  // The font text names its page without a folder and with a space in the name, so this also shows
  // that the page is found beside the .fnt file and that quoted values may hold spaces.
  EXPECT_EQ(font->getPages()[0]->getPixelsWide(), 32);
  const auto* a = font->getGlyph(U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rect, engine::Rect(0, 0, 5, 7));
  EXPECT_EQ(a->offset, engine::Vec2(1, 2));
  EXPECT_EQ(a->xAdvance, 6);
  EXPECT_EQ(a->page, 0);
  EXPECT_NE(font->getGlyph(U'あ'), nullptr);
  EXPECT_EQ(font->getGlyph(U'Z'), nullptr);
  EXPECT_EQ(font->getKerning(U'A', U'V'), -1);
  // Kerning belongs to the ordered pair; a pair without an entry answers 0.
  EXPECT_EQ(font->getKerning(U'V', U'A'), 0);
}

TEST_F(BitmapFontTest, LinesAlignWithinTheWidestOne) {
  const auto font = load();
  ASSERT_TRUE(font);
  // "AV" is 6 - 1 (kerning) + 6 = 11 wide, "A" is 6; two lines of 10 make the block 20 high.
  // The first line's tops sit at 20 - yoffset, glyph bottoms at top - height.
  struct Case {
    engine::TextAlignment alignment;
    // The spare width is 11 - 6 = 5, so the second line starts at 0, 2.5 or 5, and A's xoffset of
    // 1 makes that 1, 3.5 or 6. The half unit is kept, not rounded.
    float secondLineX;
  };
  for (const Case c :
       {Case{engine::TextAlignment::Left, 1.0f}, Case{engine::TextAlignment::Center, 3.5f},
        Case{engine::TextAlignment::Right, 6.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto placed = quads(*font, "AV\nA", c.alignment);
    EXPECT_EQ(layout_.size, engine::Size(11, 20));
    ASSERT_EQ(placed.size(), 3u);
    // A sits at x = 0 + 1 and y = 20 - 2 - 7 = 11. V starts at the kerned pen position 6 - 1 = 5
    // and has no xoffset.
    EXPECT_EQ(placed[0], engine::Rect(1, 11, 5, 7));
    EXPECT_EQ(placed[1], engine::Rect(5, 11, 5, 7));
    EXPECT_EQ(placed[2], engine::Rect(c.secondLineX, 1, 5, 7));
  }
  // Sources are the glyph rectangles as the font text gives them; alignment moves only the
  // destinations.
  EXPECT_EQ(layout_.quads[0].source, engine::Rect(0, 0, 5, 7));
  EXPECT_EQ(layout_.quads[1].source, engine::Rect(5, 0, 5, 7));
}

TEST_F(BitmapFontTest, SpacesAdvanceWithoutAQuadAndMultibyteGlyphsAreFound) {
  const auto font = load();
  ASSERT_TRUE(font);
  // The second A starts at 6 + 3 = 9 and its xoffset puts it at 10; the whole line is 9 + 6 = 15
  // wide.
  EXPECT_EQ(quads(*font, "A A", engine::TextAlignment::Left),
            (std::vector<engine::Rect>{{1, 1, 5, 7}, {10, 1, 5, 7}}));
  EXPECT_EQ(layout_.size, engine::Size(15, 10));
  // The first glyph's bottom is at 10 - 1 - 9 = 0, and A follows its advance of 10 at 10 + 1 = 11.
  EXPECT_EQ(quads(*font, "あA", engine::TextAlignment::Left),
            (std::vector<engine::Rect>{{0, 0, 9, 9}, {11, 1, 5, 7}}));
  EXPECT_TRUE(quads(*font, "", engine::TextAlignment::Center).empty());
  // Empty text still takes up one line's height.
  EXPECT_EQ(layout_.size, engine::Size(0, 10));
}

TEST_F(BitmapFontTest, MissingGlyphsAreSkippedAndReportedOncePerFont) {
  const auto font = load();
  // A second font object from the same text tells a record kept per font from one shared by all
  // fonts.
  const auto other = engine::BitmapFont::createFromText(kFont, path("fonts/test.fnt").string());
  ASSERT_TRUE(font && other);
  engine::LogCapture capture;
  EXPECT_EQ(quads(*font, "AZZ", engine::TextAlignment::Left),
            (std::vector<engine::Rect>{{1, 1, 5, 7}}));
  EXPECT_EQ(layout_.size.width, 6);
  quads(*font, "Z", engine::TextAlignment::Right);
  // Three Zs over two layouts give one line, so the record outlasts a single layout call.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("U+005A"), std::string::npos) << capture.lines()[0];
  EXPECT_NE(capture.lines()[0].find("test.fnt"), std::string::npos) << capture.lines()[0];

  quads(*other, "Z", engine::TextAlignment::Left);
  EXPECT_EQ(capture.lines().size(), 2u);

  // Bytes that are not UTF-8 (a stray continuation, a cut sequence, an overlong '/')
  // are one replacement character each, skipped like any other missing glyph.
  capture.clear();
  // Only A leaves a quad. The literals are split because a hex escape swallows every hex digit
  // after it, and A is one.
  EXPECT_EQ(quads(*font,
                  "\x80"
                  "A\xE3\x81"
                  "\xC0\xAF",
                  engine::TextAlignment::Left)
                .size(),
            1u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("U+FFFD"), std::string::npos) << capture.lines()[0];
}

TEST_F(BitmapFontTest, BrokenFontsFailWithALogLine) {
  const std::string common = "common lineHeight=10 base=8\n";
  const std::string page = "page id=0 file=\"font 0.png\"\n";
  struct Case {
    const char* name;
    std::string text;
  };
  // The common and page lines are shared so that the fault lies in the line that varies. In
  // outside-page, for example, the glyph reaches x = 30 + 5 = 35 on a page 32 wide.
  const Case cases[] = {
      {"missing.fnt", ""},
      {"binary.fnt", std::string("BMF\x03\x01\x00\x00\x00\xff\xfe", 11)},
      {"no-common.fnt", page},
      {"zero-line-height.fnt", "common lineHeight=0 base=8\n" + page},
      {"no-page.fnt", common},
      {"page-missing.fnt", common + "page id=0 file=\"nothere.png\"\n"},
      {"open-quote.fnt", common + "page id=0 file=\"font 0.png\n"},
      {"word-number.fnt",
       common + page + "char id=65 x=abc y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"short-char.fnt", common + page + "char id=65 x=0 y=0\n"},
      {"field-without-equals.fnt", common + page + "char id=65 junk\n"},
      {"negative-size.fnt",
       common + page + "char id=65 x=0 y=0 width=-4 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"no-such-page.fnt",
       common + page +
           "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1\n"},
      {"outside-page.fnt",
       common + page + "char id=65 x=30 y=0 width=5 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
      {"pages-from-one.fnt", common + "page id=1 file=\"font 0.png\"\n"},
      {"page-twice.fnt", common + page + page},
      {"bad-kerning.fnt", common + page + "kerning first=65 amount=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("fonts/") + c.name;
    // An empty text means that no file is written, which makes the first case a missing file.
    if (!c.text.empty()) writeFile(name, c.text);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::BitmapFont::create(name));
    EXPECT_TRUE(capture.contains(c.name));
  }
}

TEST_F(BitmapFontTest, CacheSharesFontsAndRetriesFailures) {
  auto& cache = engine::BitmapFontCache::getInstance();
  const auto first = cache.getFont("fonts/test.fnt");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.getFont("fonts/test.fnt"), first);

  engine::LogCapture capture;
  EXPECT_FALSE(cache.getFont("fonts/late.fnt"));
  writeFile("fonts/late.fnt", kFont);
  // A failed load must not be remembered, or a file that appears later could not be loaded under
  // the same name.
  EXPECT_TRUE(cache.getFont("fonts/late.fnt"));
}

}  // namespace
