/*
 * Loads each font of the catalogue by its bare file name and checks the characters its entry
 * requires. The fixture first points the shared search paths at the asset folders, which the
 * loading relies on. For each character the test goes from the glyph's metrics to its rectangle on
 * the page picture and counts the pixels there.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "engine/resources/BitmapFont.h"
#include "media/MediaCatalog.h"
#include "media/Text.h"

namespace assetgen::media {
// GoogleTest finds this by the argument's namespace, so it must stand in the namespace of
// FontAsset to be used in failure messages.
void PrintTo(const FontAsset& asset, std::ostream* out) {
  *out << asset.file;
}
}  // namespace assetgen::media

namespace {

using namespace mediatest;
namespace media = assetgen::media;

class Fonts : public ::testing::TestWithParam<media::FontAsset> {
 protected:
  void SetUp() override { useGameSearchPaths(); }
};

// Loaded as the labels load them; the digits, units and a space must have
// visible ink with an outline that reads on a light sky: light and dark pixels.
TEST_P(Fonts, HaveInkedGlyphsForEverythingTheirScreensShow) {
  const auto font = engine::BitmapFont::create(GetParam().file);
  ASSERT_TRUE(font);
  // The pixels below are read from page 0 alone, so a second page would make the rectangles
  // ambiguous.
  ASSERT_EQ(font->getPages().size(), 1u);
  EXPECT_GT(font->getBase(), 0);
  EXPECT_LE(font->getBase(), font->getLineHeight());
  const engine::Image& page = font->getPages()[0]->getImage();
  for (char32_t code : media::decodeUtf8(GetParam().requiredText + " ")) {
    SCOPED_TRACE(static_cast<unsigned>(code));
    const engine::Glyph* glyph = font->getGlyph(code);
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(glyph->xAdvance, 0);
    if (code == U' ') continue;
    const engine::Rect& r = glyph->rect;
    ASSERT_GT(r.size.width, 0);
    ASSERT_LE(r.origin.x + r.size.width, static_cast<float>(page.width));
    ASSERT_LE(r.origin.y + r.size.height, static_cast<float>(page.height));
    // The glyph must end within its line: an offset of 10 and a height of 30 need a line height of
    // 40 or more.
    EXPECT_LE(glyph->offset.y + r.size.height, font->getLineHeight());
    int light = 0, dark = 0;
    for (int y = static_cast<int>(r.origin.y); y < static_cast<int>(r.origin.y + r.size.height);
         ++y)
      for (int x = static_cast<int>(r.origin.x); x < static_cast<int>(r.origin.x + r.size.width);
           ++x) {
        const std::uint8_t* p = pixel(page, x, y);
        // Half-transparent edge pixels are left out. The others are split by the sum of their
        // colours: white, 765, is light, while 200 + 200 + 200 = 600 still counts as dark.
        if (p[3] < 200) continue;
        (p[0] + p[1] + p[2] > 600 ? light : dark) += 1;
      }
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Fonts, ::testing::ValuesIn(media::fonts()), [](const auto& test) {
  return test.param.file.substr(0, test.param.file.size() - 4);
});

}  // namespace
