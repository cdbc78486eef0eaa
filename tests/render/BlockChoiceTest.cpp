// Which block files a context draws pictures from, and a picture drawn from
// its ETC2 blocks where those are chosen (a phone's context without S3TC).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GlTestSupport.h"
#include "common/Etc2Encoder.h"
#include "engine/platform/gl/GlContextChoice.h"
#include "engine/platform/gl/ImageFile.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace rendertest {
namespace {

using namespace engine;

using gl::BlockOffer;

TEST(BlockChoiceTest, EachChoiceComesToWhatTheContextSamples) {
  struct Case {
    BlockChoice asked;
    BlockOffer offer;
    std::optional<BlockFamily> drawn;
  };
  const Case cases[] = {
      // The desktop's and Mesa's contexts offer both: S3TC is kept smaller there.
      {BlockChoice::Auto, {true, true}, BlockFamily::S3tc},
      // A phone's OpenGL ES 3.0 context: ETC2 only.
      {BlockChoice::Auto, {false, true}, BlockFamily::Etc2},
      {BlockChoice::Auto, {false, false}, std::nullopt},
      {BlockChoice::Etc2, {true, true}, BlockFamily::Etc2},
      {BlockChoice::Etc2, {true, false}, std::nullopt},
      {BlockChoice::S3tc, {false, true}, std::nullopt},
      {BlockChoice::Pixels, {true, true}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gl::chooseBlocks(c.asked, c.offer), c.drawn)
        << int(c.asked) << " with s3tc " << c.offer.s3tc << ", etc2 " << c.offer.etc2;
  EXPECT_EQ(blockChoiceNamed("etc2"), BlockChoice::Etc2);
  EXPECT_EQ(blockChoiceNamed("ETC2"), std::nullopt);
}

class EtcBlocksTest : public GlTest {
 protected:
  void reinit(BlockChoice blocks) {
    renderer_ = std::make_unique<gl::GlRenderer>();
    ASSERT_TRUE(renderer_->init(blocks));
  }
  Color4B drawnCentre(const std::string& png) {
    auto& cache = TextureCache::getInstance();
    const auto texture = cache.addImage(png);
    EXPECT_TRUE(texture);
    if (!texture) return {};
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(texture.get(), rectQuad(0, 0, 480, 320, kWhite));
    pass.finish();
    const Color4B centre = drawAndReadCentre(pass);
    cache.removeTexture(texture.get());
    return centre;
  }
};

// The PNG is red and its ETC2 blocks green, so the picture tells which was drawn.
TEST_F(EtcBlocksTest, AContextDrawingEtc2TakesTheEtc2FileBesideThePng) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("render-etc2-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string png = (folder / "sign.png").string();
  const auto red = solidTexture(8, kRed)->getImage().pixels;
  ASSERT_TRUE(gl::writeImageFile(png, 8, 8, red));
  const auto pngBytes = FileUtils::getInstance().getDataFromFile(png);
  ASSERT_TRUE(pngBytes);
  BlockTexture blocks;
  blocks.format = BlockFormat::Etc2Rgb;
  blocks.width = blocks.height = 8;
  blocks.source = stampOf(*pngBytes);
  const auto green = solidTexture(8, kGreen)->getImage().pixels;
  blocks.blocks = assetgen::encodeEtc2(green.data(), 8, 8, false);
  const auto ktx = encodeBlockTexture(blocks);
  std::ofstream(blockFilePath(png, BlockFamily::Etc2), std::ios::binary)
      .write(reinterpret_cast<const char*>(ktx.data()), static_cast<std::streamsize>(ktx.size()));

  reinit(BlockChoice::Etc2);
  EXPECT_PRED3(near, drawnCentre(png), kGreen, 0);
  // S3TC is asked for, and there is no S3TC file: the PNG.
  reinit(BlockChoice::S3tc);
  EXPECT_PRED3(near, drawnCentre(png), kRed, 0);
  reinit(BlockChoice::Pixels);
  EXPECT_PRED3(near, drawnCentre(png), kRed, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rendertest
