#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "engine/resources/SpriteFrameCache.h"
#include "media/MediaCatalog.h"

namespace {

using namespace mediatest;
namespace media = assetgen::media;

// The atlas as the game loads it: through the search paths into the frame cache.
class Atlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    useGameSearchPaths();
    for (const char* atlas : {media::kAtlasFile, media::kEnglishNamesAtlasFile})
      ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas)) << atlas;
  }
  static engine::RefPtr<engine::SpriteFrame> frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  }
  // Every frame named is painted, unrotated and whole, on one texture.
  static void expectPaintedInOneTexture(const std::vector<std::string>& names) {
    const engine::Texture2D* texture = nullptr;
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const auto found = frame(name);
      ASSERT_TRUE(found);
      if (!texture) texture = found->getTexture().get();
      EXPECT_EQ(found->getTexture().get(), texture);
      EXPECT_FALSE(found->isRotated());
      EXPECT_EQ(found->getOffset().x, 0.0f);
      EXPECT_EQ(found->getOffset().y, 0.0f);
      const engine::Rect r = found->getRect();
      EXPECT_EQ(found->getOriginalSize().width, r.size.width);
      EXPECT_EQ(found->getOriginalSize().height, r.size.height);
      ASSERT_GT(r.size.width, 0);
      ASSERT_LE(r.origin.x + r.size.width, static_cast<float>(texture->getPixelsWide()));
      ASSERT_LE(r.origin.y + r.size.height, static_cast<float>(texture->getPixelsHigh()));
      const engine::Image& image = texture->getImage();
      const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
      const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
      int opaque = 0;
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
          opaque += image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 128;
      EXPECT_GT(opaque, w * h / 8) << "frame is nearly empty";
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_LE(texture->getPixelsWide(), 2048);
    EXPECT_LE(texture->getPixelsHigh(), 2048);
  }
  // Size in design units.
  static std::pair<float, float> units(const std::string& name) {
    const auto& size = frame(name)->getRect().size;
    return {size.width / media::kPixelsPerUnit, size.height / media::kPixelsPerUnit};
  }
};

// Each atlas's frames share its one texture.
TEST_F(Atlas, EveryFrameTheScreensNameIsPaintedInsideOneTexture) {
  for (const auto& names : {media::frameNames(), media::englishNameFrameNames()})
    expectPaintedInOneTexture(names);
}

TEST_F(Atlas, FramesDoNotOverlap) {
  for (const auto& names : {media::frameNames(), media::englishNameFrameNames()})
    for (std::size_t a = 0; a < names.size(); ++a)
      for (std::size_t b = a + 1; b < names.size(); ++b) {
        const engine::Rect p = frame(names[a])->getRect(), q = frame(names[b])->getRect();
        const bool apart =
            p.origin.x + p.size.width <= q.origin.x || q.origin.x + q.size.width <= p.origin.x ||
            p.origin.y + p.size.height <= q.origin.y || q.origin.y + q.size.height <= p.origin.y;
        EXPECT_TRUE(apart) << names[a] << " overlaps " << names[b];
      }
}

// Sizes the 480 x 320 layouts depend on.
TEST_F(Atlas, FrameSizesFitTheScreenLayouts) {
  // The curtain is drawn unscaled from the corner and must cover a 20:9 phone.
  EXPECT_GE(units("main_bg.png").first, 320.0f * 20 / 9);
  EXPECT_GE(units("main_bg.png").second, 320.0f);
  // The result rows are 80, 40 and 40 high with 10 between them, and span the screen.
  EXPECT_FLOAT_EQ(units("main_ending_frame_1.png").second, 80.0f);
  EXPECT_FLOAT_EQ(units("main_ending_frame_2.png").second, 40.0f);
  EXPECT_FLOAT_EQ(units("main_ending_frame_3.png").second, 40.0f);
  EXPECT_FLOAT_EQ(units("main_ending_frame_1.png").first, 480.0f);
  // Share, retry and ranking sit 15 apart right of a 320 square on a 480 screen.
  const float buttons = units("main_btn_twitter.png").first + units("main_btn_play.png").first +
                        units("main_btn_ranking.png").first + 2 * 15;
  EXPECT_LE(buttons, 160.0f);
  EXPECT_LE(units("main_btn_reward.png").first, 160.0f);
  // The advertisement frame hangs from the top and ends above the lowest row (y = 70).
  EXPECT_LE(units("main_ending_ad_frame.png").second, 250.0f);
  // Row contents fit right of the advertisement frame.
  const float content = 480.0f - units("main_ending_ad_frame.png").first;
  EXPECT_LE(units("main_text_reward.png").first, content);
  EXPECT_LE(units("main_text_video.png").first + 10 + units("main_btn_video.png").first, content);
  // Controllers stand at x = 87 and leave the middle of the screen free.
  EXPECT_LE(units("main_controller_l.png").first, 2 * 87.0f);
  for (int character = 1; character <= 10; ++character)
    for (const char* suffix : {".png", "_en.png"}) {
      const std::string title = "main_title_" + std::to_string(character) + suffix;
      SCOPED_TRACE(title);
      EXPECT_LE(units(title).first, 480.0f * 0.85f);  // shown unscaled on the title screen
      EXPECT_LE(units("main_text_player_name_" + std::to_string(character) + suffix).first,
                480.0f - 2 * 90);
    }
}

}  // namespace
