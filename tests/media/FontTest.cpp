#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "media/MediaCatalog.h"
#include "media/Text.h"

namespace assetgen::media {
void PrintTo(const FontSpec& spec, std::ostream* out) {
  *out << spec.file;
}
}  // namespace assetgen::media

namespace {

using namespace mediatest;
namespace media = assetgen::media;

class Fonts : public ::testing::TestWithParam<media::FontSpec> {};

TEST_P(Fonts, HaveInkedGlyphsForEverythingTheirScreensShow) {
  const auto text = readText(assetPath(std::string(media::kFontsFolder) + "/" + GetParam().file));
  ASSERT_TRUE(text);
  const auto font = parseFont(*text);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pages, 1);
  EXPECT_GT(font->base, 0);
  EXPECT_LE(font->base, font->lineHeight);
  const auto page = loadPng(assetPath(std::string(media::kFontsFolder) + "/" + font->pageFile));
  ASSERT_TRUE(page) << font->pageFile;
  EXPECT_EQ(page->width, font->scaleW);
  EXPECT_EQ(page->height, font->scaleH);
  // Digits and units, plus a space, must have visible ink with an outline that
  // reads on a light sky: both light and dark pixels.
  for (char32_t code : media::decodeUtf8(GetParam().requiredText + " ")) {
    SCOPED_TRACE(static_cast<unsigned>(code));
    ASSERT_EQ(font->chars.count(code), 1u);
    const FontChar& c = font->chars.at(code);
    EXPECT_GT(c.xadvance, 0);
    if (code == U' ') continue;
    ASSERT_GT(c.width, 0);
    ASSERT_LE(c.x + c.width, page->width);
    ASSERT_LE(c.y + c.height, page->height);
    EXPECT_LE(c.yoffset + c.height, font->lineHeight);
    int light = 0, dark = 0;
    for (int y = c.y; y < c.y + c.height; ++y)
      for (int x = c.x; x < c.x + c.width; ++x) {
        if (page->alpha(x, y) < 200) continue;
        const std::uint8_t* p = page->pixel(x, y);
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
