#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ResourceTestSupport.h"
#include "common/Image.h"
#include "engine/base/Log.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/FileUtils.h"

namespace {

using TextureCacheTest = testsupport::ScratchAssets;

engine::Color4B firstPixel(const engine::Texture2D& texture) {
  const auto& p = texture.getImage().pixels;
  return {p[0], p[1], p[2], p[3]};
}

auto solid(engine::Color4B color) {
  return [color](int, int) { return color; };
}

// Stands in for a renderer's GPU copy and says when it is freed.
struct FakeGpuTexture : engine::GpuTexture {
  explicit FakeGpuTexture(int& freed) : freed_(freed) {}
  ~FakeGpuTexture() override { ++freed_; }
  int& freed_;
};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheName) {
  writePng("images/car.png", 5, 3, solid({9, 9, 9, 255}));
  auto& cache = engine::TextureCache::getInstance();
  const auto byName = cache.addImage("images/car.png");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->getPixelsWide(), 5);
  EXPECT_EQ(byName->getPixelsHigh(), 3);
  EXPECT_EQ(byName->getContentSize(), engine::Size(5, 3));
  EXPECT_EQ(cache.addImage("images/car.png"), byName);
  EXPECT_EQ(cache.addImage(path("images/car.png").string()), byName);
  EXPECT_EQ(cache.getTextureForKey("images/car.png"), byName);
  // Other spellings of the same file (a font's page named "./x.png" or
  // "../images/x.png"): each a new copy of the picture would let a file that
  // names pages many ways fill the memory.
  for (const char* spelling :
       {"images/./car.png", "images//car.png", "images/../images/car.png", "./images/car.png"})
    EXPECT_EQ(cache.addImage(spelling), byName) << spelling;
  EXPECT_EQ(cache.addImage(path("images").string() + "/../images/./car.png"), byName);
  EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ReloadRefreshesTheSameTextureAndDropsItsGpuCopy) {
  writePng("shot.png", 2, 2, solid({255, 0, 0, 255}));
  auto& cache = engine::TextureCache::getInstance();
  const auto texture = cache.addImage("shot.png");
  ASSERT_TRUE(texture);
  int freed = 0;
  texture->setGpuTexture(std::make_unique<FakeGpuTexture>(freed));

  writePng("shot.png", 4, 2, solid({0, 0, 255, 255}));
  EXPECT_TRUE(cache.reloadTexture("shot.png"));
  EXPECT_EQ(cache.getTextureForKey("shot.png"), texture);
  EXPECT_EQ(texture->getPixelsWide(), 4);
  EXPECT_EQ(firstPixel(*texture), (engine::Color4B{0, 0, 255, 255}));
  EXPECT_EQ(texture->getGpuTexture(), nullptr);
  EXPECT_EQ(freed, 1);

  // A file that went bad keeps the old picture and its GPU copy.
  texture->setGpuTexture(std::make_unique<FakeGpuTexture>(freed));
  writeFile("shot.png", "garbage");
  engine::LogCapture capture;
  EXPECT_FALSE(cache.reloadTexture("shot.png"));
  EXPECT_TRUE(capture.contains("shot.png"));
  EXPECT_EQ(texture->getPixelsWide(), 4);
  EXPECT_NE(texture->getGpuTexture(), nullptr);
  EXPECT_EQ(freed, 1);
}

TEST_F(TextureCacheTest, ReloadOfAFileNotCachedLoadsIt) {
  writePng("later.png", 1, 1, solid({1, 1, 1, 1}));
  auto& cache = engine::TextureCache::getInstance();
  EXPECT_TRUE(cache.reloadTexture("later.png"));
  EXPECT_TRUE(cache.getTextureForKey("later.png"));
}

// What a name was found as is kept only while the lookup stays as it was: a
// folder put in front finds its own file of that name, and a name found
// nowhere is found once its file is there.
TEST_F(TextureCacheTest, ANameIsFoundAgainWhenTheLookupChangesOrItsFileAppears) {
  writePng("base/car.png", 1, 1, solid({1, 1, 1, 255}));
  writePng("skin/car.png", 1, 1, solid({2, 2, 2, 255}));
  auto& files = engine::FileUtils::getInstance();
  files.setSearchPaths({path("base").string()});
  auto& cache = engine::TextureCache::getInstance();
  const auto base = cache.addImage("car.png");
  ASSERT_TRUE(base);
  EXPECT_EQ(cache.addImage("car.png"), base);
  files.addSearchPath(path("skin").string(), true);
  const auto skin = cache.addImage("car.png");
  ASSERT_TRUE(skin);
  EXPECT_EQ(firstPixel(*skin), (engine::Color4B{2, 2, 2, 255}));

  {
    engine::LogCapture capture;
    EXPECT_FALSE(cache.addImage("late.png"));
  }
  writePng("base/late.png", 1, 1, solid({3, 3, 3, 255}));
  const auto late = cache.addImage("late.png");
  ASSERT_TRUE(late);
  EXPECT_EQ(firstPixel(*late), (engine::Color4B{3, 3, 3, 255}));
}

TEST_F(TextureCacheTest, RemovedTexturesLiveOnWithTheirHolders) {
  writePng("a.png", 1, 1, solid({1, 2, 3, 4}));
  writePng("b.png", 1, 1, solid({5, 6, 7, 8}));
  auto& cache = engine::TextureCache::getInstance();
  const auto a = cache.addImage("a.png");
  const auto b = cache.addImage("b.png");
  ASSERT_TRUE(a && b);

  cache.removeTextureForKey("a.png");
  EXPECT_FALSE(cache.getTextureForKey("a.png"));
  EXPECT_EQ(firstPixel(*a), (engine::Color4B{1, 2, 3, 4}));
  const auto again = cache.addImage("a.png");
  EXPECT_NE(again, a);

  cache.removeTexture(b.get());
  EXPECT_FALSE(cache.getTextureForKey("b.png"));

  // A file deleted from disk can still be forgotten by the name it was loaded with.
  std::filesystem::remove(path("a.png"));
  cache.removeTextureForKey("a.png");
  EXPECT_EQ(cache.getTextureCount(), 0u);

  cache.addImage("b.png");
  cache.removeAllTextures();
  EXPECT_EQ(cache.getTextureCount(), 0u);
}

// A texture read from a file knows its size from the header at once; its
// pixels (decoded on a worker) are let go once a renderer has copied them, and
// read from the file again when asked for anew. Pixels made in memory have no
// file to come back from and stay.
TEST_F(TextureCacheTest, FilePixelsAreReleasedAfterUploadAndReadAgainWhenNeeded) {
  writePng("road.png", 6, 4, solid({10, 200, 30, 255}));
  auto& cache = engine::TextureCache::getInstance();
  const auto texture = cache.addImage("road.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->getContentSize(), engine::Size(6, 4));
  EXPECT_EQ(firstPixel(*texture), (engine::Color4B{10, 200, 30, 255}));
  EXPECT_TRUE(texture->holdsPixels());

  texture->releasePixels();
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_EQ(texture->getContentSize(), engine::Size(6, 4));
  EXPECT_EQ(firstPixel(*texture), (engine::Color4B{10, 200, 30, 255}));
  EXPECT_EQ(texture->getImage().pixels.size(), 6u * 4 * 4);

  // Gone from disk while released: an empty picture, which renderers draw white.
  texture->releasePixels();
  std::filesystem::remove(path("road.png"));
  engine::LogCapture capture;
  EXPECT_TRUE(texture->getImage().pixels.empty());
  EXPECT_TRUE(capture.contains("road.png"));

  engine::Texture2D inMemory("", engine::Image{1, 1, {1, 2, 3, 4}});
  inMemory.releasePixels();
  EXPECT_TRUE(inMemory.holdsPixels());
  EXPECT_EQ(firstPixel(inMemory), (engine::Color4B{1, 2, 3, 4}));
}

// Whether a rectangle of a picture is fully opaque is answered from its pixels
// (the decode waited for), and that answer outlives the pixels; a rectangle
// first asked about once they are gone is not known, and the file is not read
// again to find out.
TEST_F(TextureCacheTest, OpacityOfARectangleIsRememberedOnceThePixelsAreGone) {
  writePng("backdrop.png", 8, 4, [](int x, int y) {
    return engine::Color4B{1, 2, 3, static_cast<std::uint8_t>(x == 7 && y == 3 ? 254 : 255)};
  });
  const auto texture = engine::TextureCache::getInstance().addImage("backdrop.png");
  ASSERT_TRUE(texture);
  struct Case {
    engine::PixelRect rect;
    bool opaque;
  };
  const Case cases[] = {
      {{0, 0, 7, 4}, true},   // all but the last column
      {{0, 0, 8, 3}, true},   // all but the last row
      {{6, 2, 8, 4}, false},  // the translucent corner pixel
      {{0, 0, 9, 4}, false},  // past the right edge
      {{3, 1, 3, 4}, false},  // empty
  };
  for (const Case& c : cases) EXPECT_EQ(texture->isOpaqueWithin(c.rect), c.opaque);

  texture->releasePixels();
  for (const Case& c : cases) EXPECT_EQ(texture->isOpaqueWithin(c.rect), c.opaque);
  EXPECT_FALSE(texture->isOpaqueWithin({0, 0, 2, 2}));
  EXPECT_FALSE(texture->holdsPixels());

  // New pixels, new answers.
  texture->replaceImage(engine::Image{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255)});
  EXPECT_TRUE(texture->isOpaqueWithin({6, 2, 8, 4}));
}

// Pixels a renderer takes whole (a renderer asked to get a full-screen picture
// ready uploads it before its opacity is asked) leave their opacity behind, so
// a rectangle first asked about after the upload has its answer.
TEST_F(TextureCacheTest, OpacityOutlivesPixelsARendererTookWhole) {
  writePng("backdrop.png", 8, 4, [](int x, int y) {
    return engine::Color4B{1, 2, 3, static_cast<std::uint8_t>(x == 7 && y == 3 ? 254 : 255)};
  });
  const auto texture = engine::TextureCache::getInstance().addImage("backdrop.png");
  ASSERT_TRUE(texture);
  int bands = 0;
  ASSERT_TRUE(texture->streamPixels(engine::kStreamBandBytes,
                                    [&bands](const engine::ImageBand&) { ++bands; }));
  EXPECT_EQ(bands, 1);
  texture->releasePixels();
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_TRUE(texture->isOpaqueWithin({0, 0, 7, 4}));
  EXPECT_FALSE(texture->isOpaqueWithin({6, 2, 8, 4}));
}

// A picture as large as the atlas is not decoded at load: it is decoded where
// it is uploaded, a band at a time, and never held whole. Its opacity is
// known all the same, from a pass over its bands before any upload and from
// the upload's own pass after, also once the file has gone.
TEST_F(TextureCacheTest, ALargePictureStreamsItsBandsAndStillKnowsItsOpacity) {
  constexpr int kWidth = 1100;
  constexpr int kHeight = 1000;  // 4.4 MB decoded
  const auto colour = [](int x, int y) {
    return engine::Color4B{
        static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7,
        static_cast<std::uint8_t>(x == kWidth - 1 && y == kHeight - 1 ? 9 : 255)};
  };
  writePng("atlas.png", kWidth, kHeight, colour);
  const auto texture = engine::TextureCache::getInstance().addImage("atlas.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->getContentSize(), engine::Size(kWidth, kHeight));
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_TRUE(texture->isOpaqueWithin({0, 0, kWidth - 1, kHeight}));
  EXPECT_FALSE(texture->isOpaqueWithin({kWidth - 2, kHeight - 2, kWidth, kHeight}));
  EXPECT_FALSE(texture->holdsPixels());

  std::vector<std::uint8_t> streamed;
  int bands = 0;
  ASSERT_TRUE(texture->streamPixels(64 << 10, [&](const engine::ImageBand& band) {
    EXPECT_EQ(band.firstRow * kWidth * 4, static_cast<int>(streamed.size()));
    EXPECT_LE(band.rows * kWidth * 4, 64 << 10);
    streamed.insert(streamed.end(), band.rgba, band.rgba + std::size_t{4} * kWidth * band.rows);
    ++bands;
  }));
  EXPECT_GT(bands, 60);
  const auto whole = engine::loadImage("atlas.png");
  ASSERT_TRUE(whole);
  EXPECT_EQ(streamed, whole->pixels);
  EXPECT_FALSE(texture->holdsPixels());

  texture->releasePixels();
  std::filesystem::remove(path("atlas.png"));
  EXPECT_TRUE(texture->isOpaqueWithin({5, 5, 600, 900}));
  EXPECT_FALSE(texture->isOpaqueWithin({500, 500, kWidth, kHeight}));
  engine::LogCapture capture;
  EXPECT_FALSE(texture->streamPixels(64 << 10, [](const engine::ImageBand&) {}));
  EXPECT_TRUE(capture.contains("atlas.png"));
}

// A header that promises a picture over a body that is not one: the texture
// exists (its size is known) but has no pixels, and the fault is logged.
TEST_F(TextureCacheTest, ABrokenBodyBehindASoundHeaderGivesAnEmptyPicture) {
  writePng("cut.png", 8, 8, solid({5, 5, 5, 255}));
  const auto whole = std::filesystem::file_size(path("cut.png"));
  std::filesystem::resize_file(path("cut.png"), whole - 20);
  engine::LogCapture capture;
  const auto texture = engine::TextureCache::getInstance().addImage("cut.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->getPixelsWide(), 8);
  EXPECT_TRUE(texture->getImage().pixels.empty());
  EXPECT_TRUE(capture.contains("cut.png"));
}

TEST_F(TextureCacheTest, MissingOrBrokenFileGivesNoTexture) {
  writeFile("broken.png", "\x89PNG\r\n\x1a\n but then nothing");
  auto& cache = engine::TextureCache::getInstance();
  for (const char* name : {"absent.png", "broken.png"}) {
    SCOPED_TRACE(name);
    engine::LogCapture capture;
    EXPECT_FALSE(cache.addImage(name));
    EXPECT_TRUE(capture.contains(name));
  }
  EXPECT_EQ(cache.getTextureCount(), 0u);
}

// Every piece of a row asks for its texture: a broken file is read and warned
// about once; a reload tries it again.
TEST_F(TextureCacheTest, ABrokenFileIsReadAndWarnedAboutOnceUntilReloaded) {
  writeFile("sign.png", "GIF89a, not a picture of ours");
  auto& cache = engine::TextureCache::getInstance();
  engine::LogCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.addImage("sign.png"));
  const std::size_t once = capture.lines().size();
  EXPECT_GE(once, 1u);
  EXPECT_TRUE(capture.contains("sign.png"));
  capture.clear();
  writePng("sign.png", 2, 2, solid({5, 5, 5, 255}));
  EXPECT_FALSE(cache.addImage("sign.png")) << "not read again until reloaded";
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_TRUE(cache.reloadTexture("sign.png"));
  const auto texture = cache.addImage("sign.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(firstPixel(*texture), (engine::Color4B{5, 5, 5, 255}));
}

// A picture and the blocks the asset generator writes beside it: where the
// blocks are, the PNG is not decoded at load; its size is still its header's,
// its opacity is the blocks', and a renderer that cannot take blocks still
// gets the PNG's pixels. Blocks taken are read again from their file.
TEST_F(TextureCacheTest, BlocksBesideAPngStandInForItsPixels) {
  struct Case {
    const char* name;
    std::uint8_t cornerAlpha;
    engine::BlockFormat format;
  };
  for (const Case& c : {Case{"opaque", 255, engine::BlockFormat::Bc1},
                        Case{"translucent", 0, engine::BlockFormat::Bc3}}) {
    SCOPED_TRACE(c.name);
    assetgen::Image picture(8, 12, {200, 40, 10, 255});
    picture.set(7, 11, {200, 40, 10, c.cornerAlpha});
    const std::string name = std::string("images/") + c.name + ".png";
    ASSERT_TRUE(assetgen::writePngWithBlocks(picture, path(name).string()));
    const auto texture = engine::TextureCache::getInstance().addImage(name);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->blockFormat(), c.format);
    EXPECT_EQ(texture->getContentSize(), engine::Size(8, 12));
    EXPECT_TRUE(texture->isOpaqueWithin({0, 0, 8, 11}));
    EXPECT_EQ(texture->isOpaqueWithin({0, 0, 8, 12}), c.cornerAlpha == 255);

    const auto taken = texture->takeBlocks();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->format, c.format);
    EXPECT_EQ(taken->blocks.size(), engine::blockBytes(c.format, 8, 12));
    const auto again = texture->takeBlocks();
    ASSERT_TRUE(again) << "read again from the file";
    EXPECT_EQ(again->blocks, taken->blocks);
    EXPECT_EQ(firstPixel(*texture), (engine::Color4B{200, 40, 10, 255}));
  }
}

// The form chooser decides per file: a picture given a form of its pixels
// leaves the blocks beside it unread and carries the form to the renderer;
// one left to blocks takes them; without a chooser every picture is.
TEST_F(TextureCacheTest, TheFormChooserKeepsAPictureInItsPixelsOrItsBlocks) {
  for (const char* name : {"images/packed.png", "images/blocks.png"})
    ASSERT_TRUE(
        assetgen::writePngWithBlocks(assetgen::Image(8, 8, {9, 8, 7, 255}), path(name).string()));
  auto& cache = engine::TextureCache::getInstance();
  cache.setFormChooser([](const std::string& path) {
    return path.ends_with("packed.png") ? engine::TextureForm::Rgb565 : engine::TextureForm::Blocks;
  });
  const auto packed = cache.addImage("images/packed.png");
  const auto blocks = cache.addImage("images/blocks.png");
  cache.setFormChooser(nullptr);
  ASSERT_TRUE(packed && blocks);
  EXPECT_EQ(packed->blockFormat(), std::nullopt);
  EXPECT_EQ(packed->getPixelForm(), engine::TextureForm::Rgb565);
  EXPECT_EQ(firstPixel(*packed), (engine::Color4B{9, 8, 7, 255}));
  EXPECT_EQ(blocks->blockFormat(), engine::BlockFormat::Bc1);
  cache.removeAllTextures();
  EXPECT_EQ(cache.addImage("images/packed.png")->blockFormat(), engine::BlockFormat::Bc1);
}

// A JPEG the shrink chooser shrinks has the shrunk size from the start, and
// its pixels come at that size however they are decoded: on the worker, where
// they upload, or again once let go.
TEST_F(TextureCacheTest, TheShrinkChooserDecodesAJpegSmaller) {
  writeJpeg("images/shot.jpg", 40, 24, {30, 200, 60, 255});
  writeJpeg("images/other.jpg", 40, 24, {30, 200, 60, 255});
  auto& cache = engine::TextureCache::getInstance();
  cache.setJpegShrinkChooser(
      [](const std::string& path) { return path.ends_with("shot.jpg") ? 2 : 1; });
  const auto onWorker = cache.addImage("images/shot.jpg");
  cache.removeAllTextures();
  const auto whereUploaded =
      cache.addImage("images/shot.jpg", engine::TextureCache::Decoding::WhereUploaded);
  const auto whole = cache.addImage("images/other.jpg");
  cache.setJpegShrinkChooser(nullptr);
  ASSERT_TRUE(onWorker && whereUploaded && whole);
  EXPECT_EQ(whole->getPixelsWide(), 40);
  for (const auto* texture : {onWorker.get(), whereUploaded.get()}) {
    EXPECT_EQ(texture->getPixelsWide(), 20);
    EXPECT_EQ(texture->getPixelsHigh(), 12);
    int bandWidth = 0, rows = 0;
    ASSERT_TRUE(texture->streamPixels(engine::kStreamBandBytes, [&](const engine::ImageBand& band) {
      bandWidth = band.width;
      rows += band.rows;
    }));
    EXPECT_EQ(bandWidth, 20);
    EXPECT_EQ(rows, 12);
  }
  onWorker->releasePixels();
  const engine::Image& again = onWorker->getImage();
  EXPECT_EQ(again.width, 20);
  EXPECT_EQ(again.height, 12);
  EXPECT_NEAR(again.pixels.at(1), 200, 8);
  cache.removeAllTextures();
}

// Blocks that are not of the PNG beside them (the PNG changed after they were
// written, or they are broken) are not used: the PNG is drawn, with a log line.
// Blocks changed after the texture was loaded are refused when taken again.
TEST_F(TextureCacheTest, BlocksOfAnotherPictureAreNotUsed) {
  const assetgen::Image first(8, 8, {1, 2, 3, 255});
  const assetgen::Image second(8, 8, {9, 9, 9, 255});
  auto& cache = engine::TextureCache::getInstance();

  // The generator's own pair for `first`, whose blocks the cases below borrow.
  ASSERT_TRUE(assetgen::writePngWithBlocks(first, path("first.png").string()));
  ASSERT_TRUE(assetgen::writePng(second, path("stale.png").string()));
  std::filesystem::copy_file(path("first.ktx"), path("stale.ktx"));
  {
    // The blocks of the 8 x 8 picture, stamped as made from an 8 x 4 PNG.
    ASSERT_TRUE(
        assetgen::writePng(assetgen::Image(8, 4, {1, 2, 3, 255}), path("sized.png").string()));
    const std::string ktx = readFile("first.ktx");
    auto blocks =
        engine::decodeBlockTexture(std::vector<std::uint8_t>(ktx.begin(), ktx.end()), "first.ktx");
    ASSERT_TRUE(blocks);
    const std::string png = readFile("sized.png");
    blocks->source = engine::stampOf(std::vector<std::uint8_t>(png.begin(), png.end()));
    const std::vector<std::uint8_t> restamped = engine::encodeBlockTexture(*blocks);
    writeFile("sized.ktx", std::string(restamped.begin(), restamped.end()));
  }
  ASSERT_TRUE(assetgen::writePng(first, path("broken.png").string()));
  writeFile("broken.ktx", "not blocks at all");
  // The generator itself leaves none: a PNG written without blocks takes away
  // those an earlier run wrote beside it.
  ASSERT_TRUE(assetgen::writePngWithBlocks(first, path("rewritten.png").string()));
  ASSERT_TRUE(assetgen::writePng(first, path("rewritten.png").string()));
  EXPECT_FALSE(std::filesystem::exists(path("rewritten.ktx")));
  for (const char* name : {"stale", "sized", "broken"}) {
    SCOPED_TRACE(name);
    engine::LogCapture capture;
    const auto texture = cache.addImage(std::string(name) + ".png");
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->blockFormat());
    EXPECT_TRUE(capture.contains(std::string(name) + ".ktx"));
  }
  EXPECT_EQ(firstPixel(*cache.addImage("stale.png")), (engine::Color4B{9, 9, 9, 255}));

  ASSERT_TRUE(assetgen::writePngWithBlocks(first, path("changed.png").string()));
  const auto changed = cache.addImage("changed.png");
  ASSERT_TRUE(changed);
  ASSERT_TRUE(changed->takeBlocks());
  ASSERT_TRUE(assetgen::writePngWithBlocks(second, path("other.png").string()));
  std::filesystem::copy_file(path("other.ktx"), path("changed.ktx"),
                             std::filesystem::copy_options::overwrite_existing);
  engine::LogCapture capture;
  EXPECT_FALSE(changed->takeBlocks());
  EXPECT_TRUE(capture.contains("changed.ktx"));
  EXPECT_FALSE(changed->blockFormat()) << "not tried again";
  EXPECT_EQ(firstPixel(*changed), (engine::Color4B{1, 2, 3, 255}));
}

// The encoder may round a nearly opaque texel up to 255, so the blocks' mask
// calls it opaque; once the pixels are what is drawn (a renderer without
// blocks), the answers are the pixels' again.
TEST_F(TextureCacheTest, OpacityFollowsThePixelsWhenTheyAreDrawnInsteadOfTheBlocks) {
  assetgen::Image picture(4, 4, {50, 60, 70, 255});
  picture.set(0, 0, {50, 60, 70, 0});
  picture.set(1, 0, {50, 60, 70, 250});
  ASSERT_TRUE(assetgen::writePngWithBlocks(picture, path("edge.png").string()));
  const auto texture = engine::TextureCache::getInstance().addImage("edge.png");
  ASSERT_TRUE(texture);
  ASSERT_EQ(texture->blockFormat(), engine::BlockFormat::Bc3);
  const engine::PixelRect nearlyOpaque{1, 0, 2, 1};
  EXPECT_TRUE(texture->isOpaqueWithin(nearlyOpaque)) << "250 went up to 255 in the blocks";
  EXPECT_FALSE(texture->isOpaqueWithin({0, 0, 1, 1}));
  ASSERT_TRUE(texture->streamPixels(engine::kStreamBandBytes, [](const engine::ImageBand&) {}));
  EXPECT_FALSE(texture->isOpaqueWithin(nearlyOpaque));
  EXPECT_TRUE(texture->isOpaqueWithin({0, 1, 4, 4}));
}

}  // namespace
