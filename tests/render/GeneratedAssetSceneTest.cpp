#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DirectorTest.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Skybox.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/Scene.h"

namespace rendertest {
namespace {

using namespace engine;

constexpr Color4B kCurtain{85, 211, 255, 255};

// The game's own nodes on the generated atlas, fonts, models and sky, found
// through the search paths the game uses, drawn by the director.
class GeneratedAssetSceneTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    saved_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({});
    for (const char* folder : {"fonts", "images", "models"})
      FileUtils::getInstance().addSearchPath(std::string(TARMAQUEST_ASSET_DIR) + "/" + folder);
    director().setContentScaleFactor(2);  // the atlas and fonts hold two pixels per unit
  }
  void TearDown() override {
    SpriteFrameCache::getInstance().removeSpriteFrames();
    FileUtils::getInstance().setSearchPaths(saved_);
    DirectorTest::TearDown();
  }

  // At the chase camera's elevation, closer in than the game so the model fills the view.
  RefPtr<Camera> chaseCamera(Vec3 target) {
    auto camera = Camera::createPerspective(60, 1.5f, 1, 3000);
    camera->setCameraFlag(CameraFlag::User1);
    camera->setPosition3D(target + Vec3{0, -49.15f, 34.42f});
    camera->lookAt(target, {0, 0, 1});
    return camera;
  }

  std::vector<std::string> saved_;
};

bool isCurtain(Color4B c) {
  return near(c, kCurtain, 4);
}

RefPtr<Skybox> gameSky() {
  return Skybox::create({"skybox_positive_x.png", "skybox_negative_x.png", "skybox_positive_y.png",
                         "skybox_negative_y.png", "skybox_positive_z.png",
                         "skybox_negative_z.png"});
}

std::size_t countPixels(const imgdiff::Picture& picture, Color4B colour) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    count += picture.rgba[i] == colour.r && picture.rgba[i + 1] == colour.g &&
             picture.rgba[i + 2] == colour.b;
  }
  return count;
}

TEST_F(GeneratedAssetSceneTest, AtlasSpritesAndABitmapFontLabel) {
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("main_gameimage.plist"));
  auto scene = Scene::create();
  scene->addChild(LayerColor::create(kCurtain));
  auto title = Sprite::createWithSpriteFrameName("main_title_1.png");
  auto left = Sprite::createWithSpriteFrameName("main_controller_l.png");
  auto right = Sprite::createWithSpriteFrameName("main_controller_r.png");
  auto score = Label::createWithBMFont("main_font.fnt", "1234m");
  ASSERT_TRUE(title && left && right && score);
  title->setPosition(240, 250);
  left->setPosition(60, 60);
  right->setPosition(420, 60);
  score->setPosition(240, 150);
  for (const auto& node : std::initializer_list<RefPtr<Node>>{title, left, right, score})
    scene->addChild(node);
  director().runWithScene(scene);
  frames(1);
  const imgdiff::Picture picture = readBack();
  // Each node covers its own centre (window pixels are two per design unit)
  // and leaves the curtain alone between them.
  for (const Vec2 centre : {Vec2{240, 220}, Vec2{60, 60}, Vec2{420, 60}})
    EXPECT_FALSE(isCurtain(
        pixel(picture, static_cast<int>(centre.x * 2), 640 - static_cast<int>(centre.y * 2))))
        << centre.x << ", " << centre.y;
  EXPECT_TRUE(isCurtain(pixel(picture, 240 * 2, 640 - 100 * 2)));
  EXPECT_TRUE(isCurtain(pixel(picture, 240 * 2, 640 - 60 * 2)));
  // The label's glyphs: ink across its box.
  const Rect box = score->getBoundingBox();
  int ink = 0;
  const int from = static_cast<int>(box.origin.x * 2),
            to = static_cast<int>((box.origin.x + box.size.width) * 2);
  for (int x = from; x < to; ++x) ink += !isCurtain(pixel(picture, x, 640 - 300));
  EXPECT_GT(ink, 20);
  expectMatchesReference(picture, "atlas_sprites_and_label");
}

// Every picture with a rider's name, in Japanese and in English, drawn: each
// shows white lettering on its ribbon, and the two languages' letters differ.
TEST_F(GeneratedAssetSceneTest, TheRidersNamePicturesAreDrawnInBothLanguages) {
  for (const char* atlas : {"main_gameimage.plist", "names_en.plist"})
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas)) << atlas;
  auto scene = Scene::create();
  scene->addChild(LayerColor::create(kCurtain));
  director().runWithScene(scene);
  // The window pixels of white lettering (the name's fill) over a picture.
  const auto lettering = [this, &scene](const std::string& frame) {
    auto picture = Sprite::createWithSpriteFrameName(frame);
    EXPECT_TRUE(picture) << frame;
    std::vector<bool> white;
    if (!picture) return white;
    picture->setPosition(240, 160);
    scene->addChild(picture);
    frames(1);
    const imgdiff::Picture shot = readBack();
    scene->removeChild(picture.get());
    const Rect box = picture->getBoundingBox();
    for (int y = static_cast<int>(box.getMinY() * 2); y < static_cast<int>(box.getMaxY() * 2); ++y)
      for (int x = static_cast<int>(box.getMinX() * 2); x < static_cast<int>(box.getMaxX() * 2);
           ++x) {
        const Color4B c = pixel(shot, x, 640 - 1 - y);
        white.push_back(c.r > 225 && c.g > 225 && c.b > 240);
      }
    return white;
  };
  for (int character = 1; character <= 10; ++character) {
    for (const char* kind : {"main_title_", "main_text_player_name_"}) {
      const std::string base = kind + std::to_string(character);
      SCOPED_TRACE(base);
      const std::vector<bool> japanese = lettering(base + ".png");
      const std::vector<bool> english = lettering(base + "_en.png");
      ASSERT_EQ(japanese.size(), english.size()) << "the two languages' pictures differ in size";
      std::size_t inJapanese = 0, inEnglish = 0, differing = 0;
      for (std::size_t i = 0; i < japanese.size(); ++i) {
        inJapanese += japanese[i];
        inEnglish += english[i];
        differing += japanese[i] != english[i];
      }
      EXPECT_GT(inJapanese, 300u);
      EXPECT_GT(inEnglish, 300u);
      // The titles share their logo; the names alone tell them apart.
      EXPECT_GT(differing, 300u) << "the same letters in both";
    }
  }
}

TEST_F(GeneratedAssetSceneTest, LitModelOnTheRoadUnderTheSky) {
  auto scene = Scene::create();
  auto world = Node::create();
  auto sky = gameSky();
  auto road = Sprite3D::create("road_1_1.c3b", "road_1_1_uv.png");
  auto rider = Sprite3D::create("player_1.c3b", "player_1_uv.png");
  ASSERT_TRUE(sky && road && rider);
  sky->setColor({kCurtain.r, kCurtain.g, kCurtain.b});  // the game tints its sky
  road->setPosition3D({0, -30, 0});
  rider->setPosition3D({-25, 0, 0});
  auto sun = DirectionalLight::create({-0.5f, 0, -1}, {207, 228, 255});
  for (const auto& node : std::initializer_list<RefPtr<Node>>{
           sky, road, rider, AmbientLight::create({127, 127, 127}), sun})
    world->addChild(node);
  world->setCameraMask(static_cast<std::uint32_t>(CameraFlag::User1));
  scene->addChild(chaseCamera({-25, 0, 12}));
  scene->addChild(world);
  director().runWithScene(scene);
  frames(1);
  const imgdiff::Picture picture = readBack();
  // The sky above the horizon, the asphalt below, the rider in the middle.
  const Color4B skyPixel = pixel(picture, 480, 10), asphalt = pixel(picture, 150, 600);
  EXPECT_GT(skyPixel.b, skyPixel.r + 40);
  EXPECT_NEAR(asphalt.r, asphalt.b, 24);
  EXPECT_LT(asphalt.r, 160);
  EXPECT_FALSE(near(pixel(picture, 480, 330), asphalt, 12));
  expectMatchesReference(picture, "generated_model_lit");

  // The sun adds to the ambient light on the road's top.
  sun->setVisible(false);
  frames(1);
  const Color4B shaded = pixel(readBack(), 150, 600);
  EXPECT_LT(shaded.r + shaded.g + shaded.b, asphalt.r + asphalt.g + asphalt.b - 60);
}

// The run's view: the game's sky and a road piece under the chase camera as it
// stands once the start sweep is over (field of view 100, 220 units behind the
// target and 35 degrees up). The reference was drawn by the renderer that put
// the sky on a cube around the eye; the full-screen sky must look the same.
TEST_F(GeneratedAssetSceneTest, TheSkyUnderTheChaseCameraLooksAsItAlways) {
  auto scene = Scene::create();
  auto world = Node::create();
  auto sky = gameSky();
  auto road = Sprite3D::create("road_1_1.c3b", "road_1_1_uv.png");
  ASSERT_TRUE(sky && road);
  sky->setColor({kCurtain.r, kCurtain.g, kCurtain.b});
  road->setPosition3D({0, 40, 0});
  for (const auto& node : std::initializer_list<RefPtr<Node>>{
           sky, road, AmbientLight::create({127, 127, 127}),
           DirectionalLight::create({-0.5f, 0, -1}, {207, 228, 255})})
    world->addChild(node);
  world->setCameraMask(static_cast<std::uint32_t>(CameraFlag::User1));
  const Vec3 target{0, 60, -5};
  auto camera = Camera::createPerspective(100, 1.5f, 1, 3000);
  camera->setCameraFlag(CameraFlag::User1);
  camera->setPosition3D(target +
                        Vec3{0, -220 * std::cos(0.61086524f), 220 * std::sin(0.61086524f)});
  camera->lookAt(target, {0, 0, 1});
  scene->addChild(camera);
  scene->addChild(world);
  director().runWithScene(scene);
  frames(1);
  const imgdiff::Picture picture = readBack();
  EXPECT_EQ(countPixels(picture, kBlack), 0u);  // nothing left at the clear colour
  expectMatchesReference(picture, "chase_camera_sky");
}

// The select screen's strip: an orthographic camera over the window, placed so
// that the world origin shows just below the middle, looking 30 degrees down,
// its sky one cloudy picture on all six faces. Rays through an orthographic
// view are parallel; the sky must still show its picture over the whole
// screen, behind the vehicle standing at the origin.
TEST_F(GeneratedAssetSceneTest, TheSkyFillsTheSelectScreensOrthographicView) {
  auto drawStrip = [this](bool withVehicle) {
    useWindow();  // a fresh director for each picture
    director().setContentScaleFactor(2);
    auto scene = Scene::create();
    auto strip = Node::create();
    const float w = 480, h = 320;
    auto camera = Camera::createOrthographic(w, h, 1, 1000);
    const Vec3 target{-w * 0.5f, -(h * 0.5f + 100), -20};
    camera->setPosition3D(target +
                          Vec3{0, -220 * std::cos(0.5235988f), 220 * std::sin(0.5235988f)});
    camera->lookAt(target, {0, 1, 0});
    camera->setCameraFlag(CameraFlag::User1);
    strip->addChild(camera);
    const std::string face = "skybox_select.png";
    auto sky = Skybox::create({face, face, face, face, face, face});
    EXPECT_TRUE(sky);
    if (!sky) return imgdiff::Picture{};
    sky->setColor({kCurtain.r, kCurtain.g, kCurtain.b});
    strip->addChild(sky);
    strip->addChild(AmbientLight::create({127, 127, 127}));
    strip->addChild(DirectionalLight::create({-0.5f, 0, -1}, {207, 228, 255}));
    if (withVehicle) {
      auto vehicle = Sprite3D::create("player_1.c3b", "player_1_uv.png");
      EXPECT_TRUE(vehicle);
      if (vehicle) vehicle->setScale(3);
      if (vehicle) strip->addChild(vehicle);
    }
    strip->setCameraMask(static_cast<std::uint32_t>(CameraFlag::User1));
    scene->addChild(strip);
    director().runWithScene(scene);
    frames(1);
    return readBack();
  };
  const imgdiff::Picture skyOnly = drawStrip(false);
  const imgdiff::Picture withVehicle = drawStrip(true);
  ASSERT_EQ(skyOnly.rgba.size(), withVehicle.rgba.size());

  EXPECT_EQ(countPixels(skyOnly, kBlack), 0u);
  // The picture's clouds and shading, not one flat colour: the brightest and
  // the darkest pixel of the sky lie well apart.
  int darkest = 255 * 3, brightest = 0;
  for (std::size_t i = 0; i < skyOnly.rgba.size(); i += 4) {
    const int sum = skyOnly.rgba[i] + skyOnly.rgba[i + 1] + skyOnly.rgba[i + 2];
    darkest = std::min(darkest, sum);
    brightest = std::max(brightest, sum);
  }
  EXPECT_GT(brightest - darkest, 60);
  // The vehicle covers the sky where it stands, and only there.
  EXPECT_FALSE(near(pixel(withVehicle, 480, 346), pixel(skyOnly, 480, 346), 12));
  EXPECT_PRED3(near, pixel(withVehicle, 40, 40), pixel(skyOnly, 40, 40), 2);
  EXPECT_PRED3(near, pixel(withVehicle, 900, 600), pixel(skyOnly, 900, 600), 2);
  expectMatchesReference(withVehicle, "select_camera_sky");
}

// The generated faces must meet on screen as the renderer lays them on the cube:
// looking straight at each edge of the upper half of the sky, neighbouring
// pixels differ only by the sky's own gradient and clouds, never by a step.
TEST_F(GeneratedAssetSceneTest, TheGeneratedSkyShowsNoSeamsAtItsEdges) {
  auto scene = Scene::create();
  auto sky = gameSky();
  ASSERT_TRUE(sky);
  sky->setCameraMask(static_cast<std::uint32_t>(CameraFlag::User1));
  auto camera = Camera::createPerspective(60, 1.5f, 1, 3000);
  camera->setCameraFlag(CameraFlag::User1);
  scene->addChild(camera);
  scene->addChild(sky);
  director().runWithScene(scene);
  const Vec3 edges[] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                        {0, 1, 1}, {1, 0, 1},  {0, -1, 1}, {-1, 0, 1}};
  for (const Vec3 edge : edges) {
    camera->setPosition3D({0, 0, 0});
    camera->lookAt(edge, edge.z == 0 ? Vec3{0, 0, 1} : Vec3{0, 0, 1} - edge * (1.0f / 2));
    frames(1);
    const imgdiff::Picture picture = readBack();
    int worst = 0;
    for (int y = 120; y < 520; y += 4)
      for (int x = 160; x < 800; ++x) {
        const Color4B a = pixel(picture, x, y), right = pixel(picture, x + 1, y),
                      below = pixel(picture, x, y + 1);
        for (const Color4B b : {right, below})
          worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    EXPECT_LE(worst, 10) << "edge towards " << edge.x << ", " << edge.y << ", " << edge.z;
  }
}

// Every picture the generator gives blocks, as the driver decodes them: close
// to its PNG (the lossy part) and with exactly its fully opaque texels (what
// the screen cover's answers rest on), the mask learnt from the blocks alike.
TEST_F(GeneratedAssetSceneTest, GeneratedBlocksComeCloseToTheirPngsAndKeepTheirOpacity) {
  const std::string root = TARMAQUEST_ASSET_DIR;
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"images", "fonts", "models"})
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder))
      if (entry.path().extension() == ".ktx") files.push_back(entry.path());
  // Which pictures have which blocks follows their group's forms
  // (TextureFormChoiceTest); here, every block file written.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto ktx = FileUtils::getInstance().getDataFromFile(file.string());
    std::string pngPath = file.string();
    pngPath.erase(pngPath.rfind(pngPath.ends_with(".etc2.ktx") ? ".etc2.ktx" : ".ktx"));
    pngPath += ".png";
    const auto png = FileUtils::getInstance().getDataFromFile(pngPath);
    ASSERT_TRUE(ktx && png);
    const auto blocks = decodeBlockTexture(*ktx, file.string());
    const auto image = decodeImage(*png, pngPath);
    ASSERT_TRUE(blocks && image);
    EXPECT_EQ(blocks->source, stampOf(*png));
    ASSERT_EQ(blocks->width, image->width);
    ASSERT_EQ(blocks->height, image->height);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, glInternalFormat(blocks->format), blocks->width,
                           blocks->height, 0, static_cast<GLsizei>(blocks->blocks.size()),
                           blocks->blocks.data());
    const std::vector<std::uint8_t> decoded = readTexture(name, blocks->width, blocks->height);
    ASSERT_EQ(decoded.size(), image->pixels.size());
    glDeleteTextures(1, &name);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    double squares = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      const double d = double(decoded[i]) - double(image->pixels[i]);
      squares += d * d;
    }
    const double psnr = 10 * std::log10(255.0 * 255.0 * static_cast<double>(decoded.size()) /
                                        std::max(squares, 1.0));
    // ETC2 colours move in brightness around one or two base colours a
    // block; the coloured outlines of the mission font come out about 3 dB
    // below their S3TC blocks.
    EXPECT_GE(psnr, familyOf(blocks->format) == BlockFamily::S3tc ? 34.0 : 33.0);

    // The mask is the blocks' opacity exactly; the PNG's opaque and clear
    // texels stay so (the encoder only rounds a nearly opaque one up to 255).
    const OpacityMask mask = opacityOf(*blocks);
    std::size_t maskWrong = 0, opaqueLost = 0, clearLost = 0, opaque = 0;
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x) {
        const std::size_t alpha = (static_cast<std::size_t>(y) * image->width + x) * 4 + 3;
        const bool drawnOpaque = decoded[alpha] == 255;
        opaque += drawnOpaque;
        maskWrong += mask.opaqueWithin({x, y, x + 1, y + 1}) != drawnOpaque;
        opaqueLost += image->pixels[alpha] == 255 && !drawnOpaque;
        clearLost += image->pixels[alpha] == 0 && decoded[alpha] != 0;
      }
    EXPECT_GT(opaque, 0u);
    EXPECT_EQ(maskWrong, 0u);
    EXPECT_EQ(opaqueLost, 0u);
    EXPECT_EQ(clearLost, 0u);
  }
}

}  // namespace
}  // namespace rendertest
