#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "media/MediaCatalog.h"

namespace {

using namespace mediatest;
namespace media = assetgen::media;

class Atlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto text = readText(assetPath(std::string("images/") + media::kAtlasFile));
    ASSERT_TRUE(text);
    atlas_ = parseAtlas(*text);
    ASSERT_TRUE(atlas_) << "the atlas does not parse as a property list";
    texture_ = loadPng(assetPath("images/" + atlas_->textureFileName));
    ASSERT_TRUE(texture_) << atlas_->textureFileName;
  }
  // Size in design units.
  static std::pair<float, float> units(const std::string& name) {
    const Rect& r = atlas_->frames.at(name).frame;
    return {static_cast<float>(r.w) / media::kPixelsPerUnit,
            static_cast<float>(r.h) / media::kPixelsPerUnit};
  }
  static inline std::optional<AtlasDescription> atlas_;
  static inline std::optional<Picture> texture_;
};

TEST_F(Atlas, MetadataNamesTheTextureAndItsSize) {
  EXPECT_EQ(atlas_->textureFileName, media::kAtlasTexture);
  EXPECT_EQ(atlas_->width, texture_->width);
  EXPECT_EQ(atlas_->height, texture_->height);
  EXPECT_LE(texture_->width, 2048);
  EXPECT_LE(texture_->height, 2048);
}

TEST_F(Atlas, EveryFrameTheScreensNameIsPaintedInsideTheTexture) {
  for (const std::string& name : media::frameNames()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(atlas_->frames.count(name), 1u);
    const AtlasFrame& frame = atlas_->frames.at(name);
    const Rect& r = frame.frame;
    EXPECT_FALSE(frame.rotated);
    EXPECT_EQ(frame.offset, "{0,0}");
    EXPECT_EQ(frame.sourceSize, "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}");
    ASSERT_GT(r.w, 0);
    ASSERT_GT(r.h, 0);
    ASSERT_LE(r.x + r.w, texture_->width);
    ASSERT_LE(r.y + r.h, texture_->height);
    int opaque = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) opaque += texture_->alpha(x, y) > 128;
    EXPECT_GT(opaque, r.w * r.h / 8) << "frame is nearly empty";
  }
}

TEST_F(Atlas, FramesDoNotOverlap) {
  std::vector<std::pair<std::string, Rect>> rects(atlas_->frames.size());
  std::size_t i = 0;
  for (const auto& [name, frame] : atlas_->frames) rects[i++] = {name, frame.frame};
  for (std::size_t a = 0; a < rects.size(); ++a)
    for (std::size_t b = a + 1; b < rects.size(); ++b) {
      const Rect &p = rects[a].second, &q = rects[b].second;
      const bool apart =
          p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
      EXPECT_TRUE(apart) << rects[a].first << " overlaps " << rects[b].first;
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
  for (int character = 1; character <= 10; ++character) {
    const std::string title = "main_title_" + std::to_string(character) + ".png";
    SCOPED_TRACE(title);
    EXPECT_LE(units(title).first, 480.0f * 0.85f);  // shown unscaled on the title screen
    EXPECT_LE(units("main_text_player_name_" + std::to_string(character) + ".png").first,
              480.0f - 2 * 90);
  }
}

}  // namespace
