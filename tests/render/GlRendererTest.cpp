#include <algorithm>
#include <filesystem>

#include "GlTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/gl/GlFragmentCounter.h"
#include "engine/platform/gl/GlTexture.h"
#include "engine/platform/gl/ImageFile.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace rendertest {
namespace {

using namespace engine;

class GlRendererTest : public GlTest {
 protected:
  // A frame of `sky` alone, seen from inside along `direction`.
  imgdiff::Picture drawSky(const SkyboxDraw& sky, Vec3 direction, Vec3 up, float fieldOfView) {
    CameraView view;
    view.view = Mat4::lookAt({5, 5, 5}, Vec3{5, 5, 5} + direction, up);
    view.projection = Mat4::perspective(fieldOfView, 1.5f, 0.1f, 10);
    view.viewProjection = view.projection * view.view;
    view.depthTest = true;
    RenderPass pass;
    pass.begin(view, {});
    pass.addSkybox(sky);
    pass.finish();
    beginFrame();
    renderer().drawPass(pass);
    renderer().endFrame();
    return readBack();
  }
};

// A `size` square PNG of `png` colour at `file`, and beside it BC1 blocks of
// another colour (RGB565), stamped as made from that PNG or, `stale`, from
// another one: which colour is drawn tells which of the two the renderer took.
void writePngAndBlocks(const std::filesystem::path& file, int size, Color4B png,
                       std::uint16_t blockColour, bool stale = false) {
  const std::vector<std::uint8_t> pixels = solidTexture(size, png)->getImage().pixels;
  ASSERT_TRUE(gl::writeImageFile(file.string(), size, size, pixels));
  const auto pngBytes = FileUtils::getInstance().getDataFromFile(file.string());
  ASSERT_TRUE(pngBytes);
  BlockTexture blocks;
  blocks.format = BlockFormat::Bc1;
  blocks.width = blocks.height = size;
  blocks.source = stampOf(*pngBytes);
  if (stale) ++blocks.source.crc32;
  // Both ends the colour, every index 0.
  for (std::size_t block = 0; block < blockBytes(BlockFormat::Bc1, size, size) / 8; ++block)
    for (const int byte :
         {blockColour & 0xFF, blockColour >> 8, blockColour & 0xFF, blockColour >> 8, 0, 0, 0, 0})
      blocks.blocks.push_back(static_cast<std::uint8_t>(byte));
  const std::vector<std::uint8_t> ktx = encodeBlockTexture(blocks);
  std::FILE* out = std::fopen(std::filesystem::path(file).replace_extension(".ktx").c_str(), "wb");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::fwrite(ktx.data(), 1, ktx.size(), out), ktx.size());
  std::fclose(out);
}

constexpr std::uint16_t kGreen565 = 0x07E0;
constexpr std::uint16_t kBlue565 = 0x001F;

// Sprites and label glyphs are textured quads; colour layers and fades plain
// ones. Design units map onto the 960 x 640 window at two pixels each.
TEST_F(GlRendererTest, SpritesAndLabelsBatchByTextureAndBlend) {
  auto sprite = quadrantTexture(16, kRed, kGreen, kBlue, kWhite);
  auto glyphs = solidTexture(4, {255, 255, 255, 128});
  RenderPass pass;
  pass.begin(designView(designSize()), {});
  pass.addQuad(nullptr, rectQuad(0, 0, 480, 320, {40, 40, 60, 255}));  // colour layer
  pass.addQuad(sprite.get(), rectQuad(20, 20, 100, 100, kWhite));
  pass.addQuad(sprite.get(), rectQuad(140, 20, 100, 100, {255, 255, 255, 255}));
  for (int i = 0; i < 5; ++i) {  // a label: glyphs of one font page, tinted yellow
    pass.addQuad(glyphs.get(),
                 rectQuad(20.0f + 30.0f * static_cast<float>(i), 200, 24, 40, kYellow));
  }
  pass.addQuad(nullptr, rectQuad(300, 100, 100, 100, {0, 0, 0, 128}));  // half-dark veil
  pass.finish();

  beginFrame();
  renderer().drawPass(pass);
  renderer().endFrame();
  const imgdiff::Picture picture = readBack();

  EXPECT_EQ(renderer().lastFrameStats().drawCalls, static_cast<int>(pass.batches().size()));
  EXPECT_EQ(pass.batches().size(), 4u);  // layer, both sprites, the label, the veil
  // The sprite's top-left quadrant (design (20..70, 70..120)) is red: v runs
  // down from the image's top row.
  EXPECT_PRED3(near, pixel(picture, 60, 640 - 220), kRed, 3);
  EXPECT_PRED3(near, pixel(picture, 220, 640 - 60), kWhite, 3);
  // Glyph: yellow at half opacity over the layer.
  EXPECT_PRED3(near, pixel(picture, 50, 640 - 440), (Color4B{147, 147, 30, 255}), 3);
  // The veil halves the layer beneath it.
  EXPECT_PRED3(near, pixel(picture, 700, 640 - 300), (Color4B{20, 20, 30, 255}), 2);
  expectMatchesReference(picture, "sprites_and_labels");
}

// A textured cube lit by ambient plus one directional light straight down: the
// top face gets both, the sides only the ambient part.
TEST_F(GlRendererTest, LitTexturedModelMultipliesTextureTintAndLight) {
  const ModelData cube = cubeModel();
  auto texture = solidTexture(8, {200, 200, 100, 255});
  LightSet lights;
  lights.ambient = {64, 64, 64};
  lights.directional[0] = {{0, 0, -1}, {128, 128, 128}};
  lights.directionalCount = 1;
  RenderPass pass;
  pass.begin(perspectiveView({0, -2.2f, 1.6f}, {0, 0, 0}, 1.5f), lights);
  MeshDraw mesh{&cube, texture.get(), Mat4::rotationZ(30), {255, 128, 255, 255}};
  pass.addMesh(mesh);
  pass.finish();

  beginFrame({10, 10, 10, 255});
  renderer().drawPass(pass);
  renderer().endFrame();
  const imgdiff::Picture picture = readBack();

  // Top face: (64 + 128) / 255 of texture x tint.
  const Color4B top{static_cast<std::uint8_t>(200 * 192 / 255),
                    static_cast<std::uint8_t>(200 * 128 / 255 * 192 / 255),
                    static_cast<std::uint8_t>(100 * 192 / 255), 255};
  EXPECT_PRED3(near, pixel(picture, 480, 250), top, 3);
  const Color4B side{static_cast<std::uint8_t>(200 * 64 / 255),
                     static_cast<std::uint8_t>(200 * 128 / 255 * 64 / 255),
                     static_cast<std::uint8_t>(100 * 64 / 255), 255};
  EXPECT_PRED3(near, pixel(picture, 480, 400), side, 3);
  expectMatchesReference(picture, "lit_model");
}

// A mesh without a texture is drawn by a program that samples nothing; it must
// light and tint exactly as a white texture does, two models of it instanced.
TEST_F(GlRendererTest, UntexturedMeshIsLitAndTintedAsAWhiteTextureIs) {
  const ModelData cube = cubeModel();
  auto white = solidTexture(4, kWhite);
  LightSet lights;
  lights.ambient = {64, 64, 64};
  lights.directional[0] = {{0.3f, 0.2f, -1}, {128, 128, 128}};
  lights.directionalCount = 1;
  auto draw = [&](Texture2D* texture) {
    RenderPass pass;
    pass.begin(perspectiveView({0, -4, 2.4f}, {0, 0, 0}, 1.5f), lights);
    pass.addMesh(
        {&cube, texture, Mat4::translation({-1, 0, 0}) * Mat4::rotationZ(30), {230, 120, 60, 255}});
    pass.addMesh({&cube, texture, Mat4::translation({1.2f, 0, 0}), {90, 200, 250, 255}});
    pass.finish();
    beginFrame({10, 10, 10, 255});
    renderer().drawPass(pass);
    renderer().endFrame();
    return readBack();
  };
  const imgdiff::Picture textured = draw(white.get());
  const imgdiff::Picture untextured = draw(nullptr);
  const imgdiff::Comparison same = imgdiff::compare(untextured, textured, {});
  ASSERT_TRUE(same.sameSize);
  EXPECT_EQ(same.largestChannelDifference, 0) << same.differingPixels << " pixels differ";
  // Drawn, lit (its top and front differ) and tinted per instance.
  const Color4B top = pixel(untextured, 630, 265);
  EXPECT_NE(top, (Color4B{10, 10, 10, 255}));
  EXPECT_NE(top, pixel(untextured, 630, 350));
  EXPECT_NE(top, pixel(untextured, 350, 262));
}

// Each face must be seen upright and unmirrored from inside: looking along an
// axis shows that face, with its top-left quadrant at the top left.
TEST_F(GlRendererTest, SkyboxShowsEachFaceUprightFromInside) {
  const Color4B faceColours[6] = {kRed, kGreen, kBlue, kYellow, kCyan, kMagenta};
  std::array<RefPtr<Texture2D>, 6> faces;
  SkyboxDraw sky;
  for (std::size_t i = 0; i < 6; ++i) {
    faces[i] = quadrantTexture(64, kWhite, faceColours[i], faceColours[i], faceColours[i]);
    sky.faces[i] = faces[i].get();
  }
  sky.tint = kWhite;
  struct Case {
    Vec3 direction;
    Vec3 up;
    std::size_t face;
  };
  // Horizontal faces with z up; for the top and bottom the viewer faces +y.
  const Case cases[] = {{{1, 0, 0}, {0, 0, 1}, 0},  {{-1, 0, 0}, {0, 0, 1}, 1},
                        {{0, 1, 0}, {0, 0, 1}, 2},  {{0, -1, 0}, {0, 0, 1}, 3},
                        {{0, 0, 1}, {0, -1, 0}, 4}, {{0, 0, -1}, {0, 1, 0}, 5}};
  for (const Case& c : cases) {
    const imgdiff::Picture picture = drawSky(sky, c.direction, c.up, 60);
    SCOPED_TRACE(testing::Message() << "face " << c.face);
    EXPECT_PRED3(near, pixel(picture, 600, 400), faceColours[c.face], 3);
    EXPECT_PRED3(near, pixel(picture, 400, 250), kWhite, 3);  // top-left quadrant
    EXPECT_PRED3(near, pixel(picture, 560, 250), faceColours[c.face], 3);
    EXPECT_PRED3(near, pixel(picture, 400, 400), faceColours[c.face], 3);
  }
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);
}

// Faces read from files are decoded only where the cube map is made, a band at
// a time, and never held: the sky is the one their pixels in memory make. A
// set with a face that cannot be decoded is refused once, with one log line,
// and not decoded again at the next frame.
TEST_F(GlRendererTest, SkyboxFacesFromFilesAreDecodedInBandsWhereTheCubeMapIsMade) {
  const Color4B faceColours[6] = {kRed, kGreen, kBlue, kYellow, kCyan, kMagenta};
  const auto folder =
      std::filesystem::temp_directory_path() / ("render-sky-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  SkyboxDraw inMemory;
  SkyboxDraw fromFiles;
  std::array<RefPtr<Texture2D>, 6> memoryFaces;
  std::array<RefPtr<Texture2D>, 6> fileFaces;
  for (std::size_t i = 0; i < 6; ++i) {
    // 1 MB decoded: two bands, split where the quadrants are.
    memoryFaces[i] = quadrantTexture(512, kWhite, faceColours[i], kBlack, faceColours[i]);
    const std::string file = (folder / ("face" + std::to_string(i) + ".png")).string();
    ASSERT_TRUE(gl::writeImageFile(file, 512, 512, memoryFaces[i]->getImage().pixels));
    fileFaces[i] =
        TextureCache::getInstance().addImage(file, TextureCache::Decoding::WhereUploaded);
    ASSERT_TRUE(fileFaces[i]);
    EXPECT_FALSE(fileFaces[i]->holdsPixels());
    inMemory.faces[i] = memoryFaces[i].get();
    fromFiles.faces[i] = fileFaces[i].get();
  }
  inMemory.tint = fromFiles.tint = kWhite;
  // Looking up a corner, three faces and both halves of each in view.
  const Vec3 corner{1, 1, 0.5f};
  const imgdiff::Picture expected = drawSky(inMemory, corner, {0, 0, 1}, 100);
  const imgdiff::Picture streamed = drawSky(fromFiles, corner, {0, 0, 1}, 100);
  const imgdiff::Comparison same = imgdiff::compare(streamed, expected, {0, 0});
  EXPECT_TRUE(same.sameSize);
  EXPECT_EQ(same.differingPixels, 0u);
  for (const auto& face : fileFaces) EXPECT_FALSE(face->holdsPixels());

  // The third face's file cut short: its set is refused, and only once.
  const std::string broken = (folder / "broken.png").string();
  std::filesystem::copy_file(folder / "face2.png", broken);
  std::filesystem::resize_file(broken, std::filesystem::file_size(broken) - 40);
  auto brokenFace =
      TextureCache::getInstance().addImage(broken, TextureCache::Decoding::WhereUploaded);
  ASSERT_TRUE(brokenFace);
  fromFiles.faces[2] = brokenFace.get();
  engine::LogCapture capture;
  drawSky(fromFiles, corner, {0, 0, 1}, 100);
  drawSky(fromFiles, corner, {0, 0, 1}, 100);
  const auto linesWith = [&capture](const std::string& fragment) {
    return std::count_if(
        capture.lines().begin(), capture.lines().end(),
        [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
  };
  EXPECT_EQ(linesWith("skybox faces must be"), 1);
  EXPECT_EQ(linesWith("broken.png"), 1);
  for (const auto& face : fileFaces) TextureCache::getInstance().removeTexture(face.get());
  TextureCache::getInstance().removeTexture(brokenFace.get());
  std::filesystem::remove_all(folder);
}

TEST_F(GlRendererTest, SkyboxTintDarkensTheSkyAndLiesBehindMeshes) {
  std::array<RefPtr<Texture2D>, 6> faces;
  SkyboxDraw sky;
  for (std::size_t i = 0; i < 6; ++i) {
    faces[i] = solidTexture(16, {200, 200, 200, 255});
    sky.faces[i] = faces[i].get();
  }
  sky.tint = {255, 128, 0, 255};
  const ModelData cube = cubeModel();
  RenderPass pass;
  pass.begin(perspectiveView({0, -3, 0}, {0, 0, 0}, 1.5f), {});
  pass.addMesh({&cube, nullptr, Mat4::identity(), kBlue});
  pass.addSkybox(sky);  // submitted last, still behind the mesh
  pass.finish();
  beginFrame();
  renderer().drawPass(pass);
  renderer().endFrame();
  const imgdiff::Picture picture = readBack();
  EXPECT_PRED3(near, pixel(picture, 20, 20), (Color4B{200, 100, 0, 255}), 3);
  EXPECT_PRED3(near, pixel(picture, 480, 320), kBlue, 3);  // no light at all: drawn unlit
  expectMatchesReference(picture, "skybox");
}

// The game's weight: hundreds of model nodes over a few models and textures.
// Opaque ones become one instanced draw per model-texture pair; a translucent
// one is drawn after them, blended over what is behind it.
TEST_F(GlRendererTest, OpaqueMeshesDrawOncePerModelTexturePairAndTranslucentOnesBlend) {
  const ModelData cube = cubeModel();
  ModelData flat = cubeModel();
  auto red = solidTexture(4, kRed);
  auto green = solidTexture(4, kGreen);
  RenderPass pass;
  pass.begin(perspectiveView({0, -30, 12}, {0, 0, 0}, 1.5f), {});
  for (int i = 0; i < 300; ++i) {
    const Mat4 at =
        Mat4::translation({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20), 0});
    pass.addMesh({i % 3 ? &cube : &flat, i % 2 ? red.get() : green.get(), at, kWhite});
  }
  // In front of everything, half transparent white over the grid.
  pass.addMesh({&cube,
                nullptr,
                Mat4::translation({0, -25, 10}) * Mat4::scaling({4, 1, 4}),
                {255, 255, 255, 128}});
  pass.finish();
  beginFrame();
  renderer().drawPass(pass);
  renderer().endFrame();
  EXPECT_EQ(renderer().lastFrameStats().drawCalls, 4 + 1);
  const imgdiff::Picture picture = readBack();
  const Color4B veiled = pixel(picture, 480, 320);
  // The green cube at the origin shows through the white veil: had the veil
  // been drawn first, the cube would have covered it.
  EXPECT_GT(veiled.r, 120);
  EXPECT_GT(veiled.g, veiled.r + 40);
}

// One square facing -y, wound counter-clockwise seen from there.
ModelData squareFacingMinusY() {
  ModelPrimitive p;
  p.positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  p.normals.assign(4, {0, -1, 0});
  p.indices = {0, 1, 2, 0, 2, 3};
  ModelData model;
  model.meshes.push_back({{p}});
  model.bounds = {{-1, 0, -1}, {1, 0, 1}};
  return model;
}

// Only the side a face is wound to front is drawn; a transform that mirrors
// the model keeps the faces it turns towards the camera.
TEST_F(GlRendererTest, BackFacesAreCulledAndMirroredModelsKeepTheirFrontFaces) {
  const ModelData square = squareFacingMinusY();
  struct Case {
    const char* name;
    Mat4 world;
    bool seen;
  };
  const Case cases[] = {
      {"facing the camera", Mat4::identity(), true},
      {"turned away", Mat4::rotationZ(180), false},
      {"mirrored across x", Mat4::scaling({-1, 1, 1}), true},
      {"mirrored and turned away", Mat4::rotationZ(180) * Mat4::scaling({-1, 1, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderPass pass;
    pass.begin(perspectiveView({0, -5, 0}, {0, 0, 0}, 1.5f), {});
    pass.addMesh({&square, nullptr, c.world, kRed});
    pass.finish();
    beginFrame(kBlack);
    renderer().drawPass(pass);
    renderer().endFrame();
    EXPECT_PRED3(near, pixel(readBack(), 480, 320), c.seen ? kRed : kBlack, 3);
  }
}

// A floor that hides its cover: the sky is drawn only above its far edge, and
// the picture is the one the whole-frame sky gives, to the last pixel.
TEST_F(GlRendererTest, ASkyCoverKeepsThePictureAndSparesThePixelsItHides) {
  gl::GlFragmentCounter rasterised(gl::GlFragmentCounter::Kind::Rasterised);
  if (!rasterised.available()) GTEST_SKIP() << "no pipeline statistics";
  std::array<RefPtr<Texture2D>, 6> faces;
  SkyboxDraw sky;
  const Color4B faceColours[6] = {kRed, kGreen, kBlue, {255, 255, 0, 255}, kWhite, kBlack};
  for (std::size_t i = 0; i < 6; ++i) {
    faces[i] = solidTexture(16, faceColours[i]);
    sky.faces[i] = faces[i].get();
  }
  sky.tint = {255, 255, 255, 255};
  // A slab with its top at z = 0, reaching to within the far plane.
  const ModelData cube = cubeModel();
  const Mat4 slab = Mat4::translation({0, 35, -1}) * Mat4::scaling({120, 80, 2});
  SkyCover cover;
  cover.corners = {Vec3{-60, -5, 0}, {60, -5, 0}, {60, 75, 0}, {-60, 75, 0}};
  cover.set = true;
  auto draw = [&](bool covered, std::uint64_t& fragments) {
    sky.cover = covered ? cover : SkyCover{};
    RenderPass pass;
    pass.begin(perspectiveView({0, -10, 6}, {0, 30, 2}, 1.5f), {});
    pass.addMesh({&cube, nullptr, slab, {90, 160, 60, 255}});
    pass.addSkybox(sky);
    pass.finish();
    beginFrame({255, 0, 255, 255});
    rasterised.begin();
    renderer().drawPass(pass);
    fragments = rasterised.end().value_or(0);
    renderer().endFrame();
    return readBack();
  };
  std::uint64_t wholeSky = 0, coveredSky = 0;
  const imgdiff::Picture expected = draw(false, wholeSky);
  const imgdiff::Picture picture = draw(true, coveredSky);
  const imgdiff::Comparison same = imgdiff::compare(picture, expected, {});
  ASSERT_TRUE(same.sameSize);
  EXPECT_EQ(same.largestChannelDifference, 0) << same.differingPixels << " pixels differ";
  // Looking along +y: that face's sky above the far edge, the slab below it.
  EXPECT_EQ(pixel(picture, 480, 20), kBlue);
  EXPECT_NE(pixel(picture, 480, 600), kBlue);
  const auto pixels = static_cast<std::uint64_t>(width() * height());
  EXPECT_LT(coveredSky + pixels / 3, wholeSky);
}

// A model wholly beyond one side of the view volume is left out before its
// vertices are shaded; one that reaches into it is drawn, opaque or blended.
TEST_F(GlRendererTest, ModelsWhollyOutsideTheViewAreLeftOut) {
  const ModelData cube = cubeModel();
  struct Case {
    const char* name;
    Vec3 at;
    bool drawn;
  };
  // Seven ahead of the camera the view reaches 6.06 to each side and 4.04 up.
  const Case cases[] = {
      {"in front", {0.5f, 2, 0.3f}, true},         {"across the left edge", {-6, 2, 0}, true},
      {"beyond the left edge", {-8, 2, 0}, false}, {"above the view", {0, 2, 6}, false},
      {"behind the camera", {0, -8, 0}, false},    {"past the far plane", {0, 120, 0}, false},
  };
  for (const bool blended : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (blended ? ", blended" : ""));
      RenderPass pass;
      pass.begin(perspectiveView({0, -5, 0}, {0, 0, 0}, 1.5f), {});
      pass.addMesh({&cube, nullptr, Mat4::identity(), kRed});
      const std::uint8_t opacity = blended ? 128 : 255;
      pass.addMesh({&cube, nullptr, Mat4::translation(c.at), {0, 0, 255, opacity}});
      pass.finish();
      beginFrame(kBlack);
      renderer().drawPass(pass);
      renderer().endFrame();
      EXPECT_EQ(renderer().lastFrameStats().triangles, c.drawn ? 24 : 12);
    }
  }
}

// Opaque models are drawn nearest first whatever order they come in, so a
// wall hidden behind a near one fails the depth test and is never shaded. A
// second model or a mirrored copy makes a draw of its own; the order between
// draws matters as much as within one.
TEST_F(GlRendererTest, NearOpaqueModelsAreDrawnFirstSoHiddenOnesAreNotShaded) {
  gl::GlFragmentCounter counter(gl::GlFragmentCounter::Kind::PassedDepth);
  if (!counter.available()) GTEST_SKIP() << "no occlusion queries";
  const ModelData square = squareFacingMinusY();
  const ModelData other = squareFacingMinusY();
  struct Case {
    const char* name;
    const ModelData* farModel;
    Mat4 farScale;
  };
  const Case cases[] = {
      {"one instanced draw", &square, Mat4::scaling({20, 1, 20})},
      {"another model", &other, Mat4::scaling({20, 1, 20})},
      {"a mirrored copy", &square, Mat4::scaling({-20, 1, 20})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderPass pass;
    pass.begin(perspectiveView({0, -5, 0}, {0, 0, 0}, 1.5f), {});
    pass.addMesh({c.farModel, nullptr, Mat4::translation({0, 20, 0}) * c.farScale, kBlue});
    pass.addMesh({&square, nullptr, Mat4::scaling({20, 1, 20}), kRed});
    pass.finish();
    beginFrame(kBlack);
    counter.begin();
    renderer().drawPass(pass);
    const std::uint64_t shaded = counter.end().value_or(0);
    renderer().endFrame();
    // The near wall covers the window once; the far one adds nothing.
    EXPECT_EQ(shaded, static_cast<std::uint64_t>(width() * height()));
    EXPECT_PRED3(near, pixel(readBack(), 480, 320), kRed, 3);
  }
}

// Leaving out a model's instance that is out of view keeps the order of the
// draws that remain: of two surfaces at one depth the later one shows, and the
// red model's draw stays first as its nearest instance (behind the camera)
// puts it.
TEST_F(GlRendererTest, AnInstanceOutOfViewKeepsItsModelsPlaceInTheOrder) {
  const ModelData red = squareFacingMinusY();
  const ModelData blue = squareFacingMinusY();
  const Mat4 wall = Mat4::translation({0, 10, 0}) * Mat4::scaling({30, 1, 30});
  RenderPass pass;
  pass.begin(perspectiveView({0, -5, 0}, {0, 0, 0}, 1.5f), {});
  pass.addMesh({&red, nullptr, Mat4::translation({0, -20, 0}), kRed});
  pass.addMesh({&blue, nullptr, wall, kBlue});
  pass.addMesh({&red, nullptr, wall, kRed});
  pass.finish();
  beginFrame(kBlack);
  renderer().drawPass(pass);
  renderer().endFrame();
  EXPECT_EQ(renderer().lastFrameStats().triangles, 4);
  EXPECT_PRED3(near, pixel(readBack(), 480, 320), kBlue, 3);
}

TEST_F(GlRendererTest, TextureOutlivingItsRendererIsUploadedAgainByTheNext) {
  auto texture = solidTexture(4, kGreen);
  auto drawOnce = [&] {
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(texture.get(), rectQuad(0, 0, 480, 320, kWhite));
    pass.finish();
    return drawAndReadCentre(pass);
  };
  EXPECT_PRED3(near, drawOnce(), kGreen, 3);
  open(320, 200);
  EXPECT_PRED3(near, drawOnce(), kGreen, 3);
  texture->replaceImage(solidTexture(4, kBlue)->getImage());
  EXPECT_PRED3(near, drawOnce(), kBlue, 3);
}

// A picture may be a sky face and a sprite both. The sky's bookkeeping of which
// pixels it built its cube map from must not take the 2D texture's place, and
// new pixels must reach both.
TEST_F(GlRendererTest, ASkyFaceIsDrawnWithItsOwnPixelsIn2DTooAndNewPixelsReachBoth) {
  std::array<RefPtr<Texture2D>, 6> faces;
  SkyboxDraw sky;
  for (std::size_t i = 0; i < 6; ++i) {
    faces[i] = solidTexture(16, i == 2 ? kGreen : kBlack);
    sky.faces[i] = faces[i].get();
  }
  sky.tint = kWhite;
  Texture2D& ahead = *faces[2];  // +y, where the camera looks
  auto drawSky = [&] {
    RenderPass pass;
    pass.begin(perspectiveView({0, 0, 0}, {0, 1, 0}, 1.5f), {});
    pass.addSkybox(sky);
    pass.finish();
    return drawAndReadCentre(pass);
  };
  auto drawSprite = [&] {
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(&ahead, rectQuad(0, 0, 480, 320, kWhite));
    pass.finish();
    return drawAndReadCentre(pass);
  };
  EXPECT_PRED3(near, drawSky(), kGreen, 3);
  EXPECT_PRED3(near, drawSprite(), kGreen, 3);
  ahead.replaceImage(solidTexture(16, kBlue)->getImage());
  EXPECT_PRED3(near, drawSky(), kBlue, 3);
  EXPECT_PRED3(near, drawSprite(), kBlue, 3);
}

// A picture as large as the atlas uploads band by band as it decodes: every
// band lands on its own rows, and its pixels are never held. Asked to get it
// ready, the renderer uploads it there and then, and draws from that copy.
TEST_F(GlRendererTest, ALargeFileTextureUploadsBandByBandOntoItsOwnRows) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("render-streamed-" + std::to_string(::getpid()) + ".png");
  constexpr int kWidth = 1100;
  constexpr int kHeight = 1000;
  // Four stripes down the picture, so a band put on the wrong rows shows.
  const Color4B stripes[] = {kRed, kGreen, kBlue, kWhite};
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color4B c = stripes[y * 4 / kHeight];
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  ASSERT_TRUE(gl::writeImageFile(file.string(), kWidth, kHeight, pixels));
  // Packed to 16 bits too, which goes a few rows at a time within each band.
  for (const TextureForm form : {TextureForm::Rgba8, TextureForm::Rgb565}) {
    SCOPED_TRACE(nameOf(form));
    auto texture = TextureCache::getInstance().addImage(file.string());
    ASSERT_TRUE(texture);
    texture->setPixelForm(form);
    EXPECT_FALSE(texture->holdsPixels());
    beginFrame();
    renderer().prepareTexture(*texture);
    EXPECT_TRUE(texture->getGpuTexture());
    EXPECT_FALSE(texture->holdsPixels());
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(texture.get(), rectQuad(0, 0, 480, 320, kWhite));
    pass.finish();
    renderer().drawPass(pass);
    renderer().endFrame();
    const imgdiff::Picture picture = readBack();
    for (int eighth = 0; eighth < 8; ++eighth) {
      SCOPED_TRACE(eighth);
      EXPECT_PRED3(near, pixel(picture, width() / 2, (2 * eighth + 1) * height() / 16),
                   stripes[eighth / 2], 3);
    }
    EXPECT_FALSE(texture->holdsPixels());
    TextureCache::getInstance().removeTexture(texture.get());
  }
  std::filesystem::remove(file);
}

// The driver keeps the uploaded copy, so a texture read from a file lets its
// pixels go; a renderer on a new context reads them from the file again.
TEST_F(GlRendererTest, FileTexturesLetTheirPixelsGoOnceUploadedAndComeBackForANewContext) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("render-released-" + std::to_string(::getpid()) + ".png");
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = pixels[i + 3] = 255;
  ASSERT_TRUE(gl::writeImageFile(file.string(), 4, 4, pixels));
  auto texture = TextureCache::getInstance().addImage(file.string());
  ASSERT_TRUE(texture);
  auto drawOnce = [&] {
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(texture.get(), rectQuad(0, 0, 480, 320, kWhite));
    pass.finish();
    beginFrame();
    renderer().drawPass(pass);
    renderer().endFrame();
    return pixel(readBack(), width() / 2, height() / 2);
  };
  EXPECT_PRED3(near, drawOnce(), kGreen, 3);
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_PRED3(near, drawOnce(), kGreen, 3);
  EXPECT_FALSE(texture->holdsPixels()) << "drawn from the GPU copy";
  open(320, 200);
  EXPECT_PRED3(near, drawOnce(), kGreen, 3);
  EXPECT_FALSE(texture->holdsPixels());
  TextureCache::getInstance().removeTexture(texture.get());
  std::filesystem::remove(file);
}

TEST_F(GlRendererTest, CaptureWritesTheNextFrameAndReportsOnTheMainThread) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("render-capture-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    std::string name;
    bool written;
    int tolerance;  // JPEG is lossy
  };
  const Case cases[] = {{"shot.png", true, 0}, {"shot.JPG", true, 12}, {"shot.bmp", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    std::optional<std::pair<bool, std::string>> reported;
    renderer().captureNextFrame(path, [&](bool ok, const std::string& where) {
      reported = {ok, where};
    });
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(nullptr, rectQuad(0, 160, 480, 160, kRed));  // top half red
    pass.addQuad(nullptr, rectQuad(0, 0, 240, 160, {0, 0, 255, 100}));
    pass.finish();
    beginFrame({0, 0, 0, 0});
    renderer().drawPass(pass);
    const imgdiff::Picture screen = readBack();
    renderer().endFrame();
    EXPECT_FALSE(reported) << "reported inside the frame";
    renderer().waitForCaptures();  // written on the capture thread
    EXPECT_FALSE(reported) << "reported off the main thread";
    MainThreadQueue::instance().drain();
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->first, c.written);
    EXPECT_EQ(reported->second, path);
    if (!c.written) continue;
    const auto file = imgdiff::loadPicture(path);
    ASSERT_TRUE(file);
    const imgdiff::Comparison result = imgdiff::compare(*file, screen, {c.tolerance, 0.01});
    EXPECT_TRUE(result.matches) << result.differingPixels;
    EXPECT_EQ(pixel(*file, 10, 600).a, 255) << "captures are opaque";
  }
  std::filesystem::remove_all(folder);
}

// The captures of one frame encode from one read-back buffer: each file is
// whole, the second as the first, and the next frame's capture reads anew.
TEST_F(GlRendererTest, CapturesOfOneFrameShareItsPixels) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("render-captures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto frameOf = [&](Color4B colour) {
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(nullptr, rectQuad(0, 0, 480, 320, colour));
    pass.finish();
    beginFrame({0, 0, 0, 0});
    renderer().drawPass(pass);
    renderer().endFrame();
  };
  int written = 0;
  const auto count = [&](bool ok, const std::string&) { written += ok ? 1 : 0; };
  const std::string first = (folder / "a.png").string(), second = (folder / "b.png").string(),
                    later = (folder / "c.png").string();
  renderer().captureNextFrame(first, count);
  renderer().captureNextFrame(second, count);
  frameOf(kRed);
  renderer().captureNextFrame(later, count);
  frameOf(kGreen);  // takes the red frame's pixels while it reads the green one
  renderer().waitForCaptures();
  MainThreadQueue::instance().drain();
  EXPECT_EQ(written, 3);
  const auto a = imgdiff::loadPicture(first), b = imgdiff::loadPicture(second),
             c = imgdiff::loadPicture(later);
  ASSERT_TRUE(a && b && c);
  EXPECT_PRED3(near, pixel(*a, 240, 160), kRed, 0);
  EXPECT_TRUE(imgdiff::compare(*a, *b, {0, 0.0}).matches);
  EXPECT_PRED3(near, pixel(*c, 240, 160), kGreen, 0);
  std::filesystem::remove_all(folder);
}

// Blocks made from a PNG are what the renderer uploads, for a new context too
// (read again from their file); blocks stamped as another picture's are left
// for the PNG, and so are blocks whose file went bad after they were first
// uploaded.
TEST_F(GlRendererTest, BlocksBesideAPngAreUploadedInItsPlace) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("render-blocks-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  writePngAndBlocks(folder / "fresh.png", 8, kRed, kGreen565);
  writePngAndBlocks(folder / "stale.png", 8, kRed, kGreen565, true);
  const auto drawn = [&](Texture2D* texture) {
    RenderPass pass;
    pass.begin(designView(designSize()), {});
    pass.addQuad(texture, rectQuad(0, 0, 480, 320, kWhite));
    pass.finish();
    return drawAndReadCentre(pass);
  };
  auto& cache = TextureCache::getInstance();
  const auto fresh = cache.addImage((folder / "fresh.png").string());
  ASSERT_TRUE(fresh);
  EXPECT_PRED3(near, drawn(fresh.get()), kGreen, 0);
  open(320, 200);
  EXPECT_PRED3(near, drawn(fresh.get()), kGreen, 0);
  {
    engine::LogCapture capture;
    const auto stale = cache.addImage((folder / "stale.png").string());
    ASSERT_TRUE(stale);
    EXPECT_TRUE(capture.contains("stale.ktx"));
    EXPECT_PRED3(near, drawn(stale.get()), kRed, 0);
    cache.removeTexture(stale.get());
  }
  std::filesystem::resize_file(folder / "fresh.ktx", 70);
  open(320, 200);
  engine::LogCapture capture;
  EXPECT_PRED3(near, drawn(fresh.get()), kRed, 0);
  EXPECT_TRUE(capture.contains("fresh.ktx"));
  cache.removeTexture(fresh.get());
  std::filesystem::remove_all(folder);
}

// Each pixel form is what the driver holds after the upload: every channel
// within half a step of the picture's (a channel read from the wrong bits
// would be far off), fully opaque and fully clear texels exact. RGB565 keeps a
// picture that is not opaque throughout in RGBA4444, alpha and all.
TEST_F(GlRendererTest, PixelFormsHoldThePictureToTheirStepsAndKeepAlpha) {
  // A red of 8 is a step of RGB565 but rounds to 0 in RGBA4444.
  const Color4B corners[4] = {
      {8, 100, 50, 255}, {40, 160, 220, 128}, {10, 20, 30, 0}, {255, 255, 255, 255}};
  struct Case {
    TextureForm form;
    bool opaqueOnly;               // the picture without its translucent corners
    std::array<int, 4> tolerance;  // per channel, half a step and one for rounding
  };
  const Case cases[] = {
      {TextureForm::Rgba8, false, {0, 0, 0, 0}},      {TextureForm::Rgb565, true, {5, 3, 5, 0}},
      {TextureForm::Rgb565, false, {9, 9, 9, 9}},     {TextureForm::Rgba4444, false, {9, 9, 9, 9}},
      {TextureForm::Rgba5551, false, {5, 5, 5, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.form)) + (c.opaqueOnly ? ", opaque" : ""));
    Color4B expected[4];
    for (int i = 0; i < 4; ++i)
      expected[i] =
          c.opaqueOnly ? Color4B{corners[i].r, corners[i].g, corners[i].b, 255} : corners[i];
    auto texture = quadrantTexture(8, expected[0], expected[1], expected[2], expected[3]);
    texture->setPixelForm(c.form);
    beginFrame();
    renderer().prepareTexture(*texture);
    const auto* uploaded = dynamic_cast<const gl::GlTexture*>(texture->getGpuTexture());
    ASSERT_TRUE(uploaded && uploaded->name() != 0);
    const std::vector<std::uint8_t> texels = readTexture(uploaded->name(), 8, 8);
    renderer().endFrame();
    ASSERT_EQ(texels.size(), 8u * 8 * 4);
    // One texel inside each quadrant, in the order quadrantTexture takes them.
    const int at[4][2] = {{1, 1}, {6, 1}, {1, 6}, {6, 6}};
    for (int q = 0; q < 4; ++q) {
      const std::uint8_t* texel = &texels[static_cast<std::size_t>((at[q][1] * 8 + at[q][0]) * 4)];
      const std::uint8_t want[4] = {expected[q].r, expected[q].g, expected[q].b, expected[q].a};
      // A clear texel's colour is never seen.
      for (int channel = want[3] == 0 ? 3 : 0; channel < 4; ++channel) {
        const bool end = channel == 3 && (want[3] == 0 || want[3] == 255);
        EXPECT_NEAR(texel[channel], want[channel], end ? 0 : c.tolerance[channel])
            << "quadrant " << q << " channel " << channel;
      }
    }
  }
}

// Six faces with blocks make the cube map of their blocks; a set in which one
// face has none is made of every face's pixels.
TEST_F(GlRendererTest, SkyboxFacesWithBlocksMakeTheCubeMapOfTheirBlocks) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("render-sky-blocks-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::array<RefPtr<Texture2D>, 6> faces;
  SkyboxDraw sky;
  sky.tint = kWhite;
  for (std::size_t i = 0; i < 6; ++i) {
    const auto file = folder / ("face" + std::to_string(i) + ".png");
    writePngAndBlocks(file, 16, kRed, kBlue565);
    faces[i] =
        TextureCache::getInstance().addImage(file.string(), TextureCache::Decoding::WhereUploaded);
    ASSERT_TRUE(faces[i]);
    sky.faces[i] = faces[i].get();
  }
  EXPECT_PRED3(near, pixel(drawSky(sky, {1, 0, 0}, {0, 0, 1}, 60), 480, 320), kBlue, 0);
  EXPECT_PRED3(near, pixel(drawSky(sky, {0, 0, -1}, {0, 1, 0}, 60), 480, 320), kBlue, 0);

  const auto plain = folder / "plain.png";
  ASSERT_TRUE(
      gl::writeImageFile(plain.string(), 16, 16, solidTexture(16, kRed)->getImage().pixels));
  const auto plainFace =
      TextureCache::getInstance().addImage(plain.string(), TextureCache::Decoding::WhereUploaded);
  ASSERT_TRUE(plainFace);
  sky.faces[3] = plainFace.get();
  EXPECT_PRED3(near, pixel(drawSky(sky, {1, 0, 0}, {0, 0, 1}, 60), 480, 320), kRed, 0);
  for (const auto& face : faces) TextureCache::getInstance().removeTexture(face.get());
  TextureCache::getInstance().removeTexture(plainFace.get());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rendertest
