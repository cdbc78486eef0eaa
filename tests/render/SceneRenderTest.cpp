#include <array>

#include "DirectorTest.h"
#include "engine/platform/gl/GlFragmentCounter.h"
#include "engine/render/Veil.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace rendertest {
namespace {

using namespace engine;

using SceneRenderTest = DirectorTest;

// The game's camera draws its masked subtree first; the default camera draws
// the 2D interface over it; a node whose mask no camera shares is not drawn.
TEST_F(SceneRenderTest, CamerasDrawTheirMasksGameCamerasFirst) {
  auto scene = Scene::create();
  auto camera = Camera::createOrthographic(480, 320, 1, 100);
  camera->setCameraFlag(CameraFlag::User1);
  camera->setPosition3D({0, 0, 10});
  scene->addChild(camera);
  auto world = LayerColor::create(kRed, 480, 320);
  world->setCameraMask(static_cast<std::uint32_t>(CameraFlag::User1));
  scene->addChild(world);
  auto orphan = LayerColor::create(kBlue, 100, 100);
  orphan->setPosition(300, 100);
  orphan->setCameraMask(static_cast<std::uint32_t>(CameraFlag::User2));
  scene->addChild(orphan);
  auto interface = LayerColor::create(kGreen, 100, 100);  // mask 1: the default camera
  scene->addChild(interface, -1);  // below the world in z-order, above it on screen
  director().runWithScene(scene);
  frames(2);
  const imgdiff::Picture picture = readBack();
  EXPECT_PRED3(near, pixel(picture, 100, 540), kGreen, 3);
  EXPECT_PRED3(near, pixel(picture, 700, 400), kRed, 3);  // where the orphan would be
  EXPECT_EQ(renderer().lastFrameStats().passes, 2);
  expectMatchesReference(picture, "camera_masks");
}

// A fade of 1 s through black: the old scene darkens over the first half, the
// new one brightens over the second.
TEST_F(SceneRenderTest, FadeDarkensTheOldSceneThenRevealsTheNew) {
  auto first = Scene::create();
  first->addChild(LayerColor::create(kRed));
  auto second = Scene::create();
  second->addChild(LayerColor::create(kBlue));
  director().runWithScene(first);
  frames(1);
  director().replaceSceneWithFade(second, 1.0f, {0, 0, 0});
  frames(26);
  const Color4B darkening = pixel(readBack(), 480, 320);
  EXPECT_NEAR(darkening.r, 128, 16);
  EXPECT_EQ(darkening.b, 0);
  frames(50);
  const imgdiff::Picture revealing = readBack();
  EXPECT_NEAR(pixel(revealing, 480, 320).b, 128, 16);
  EXPECT_EQ(pixel(revealing, 480, 320).r, 0);
  expectMatchesReference(revealing, "fade");
  frames(30);
  EXPECT_PRED3(near, pixel(readBack(), 480, 320), kBlue, 3);
}

// Fixed height: a wider window shows more design units across, and the right
// edge of the design area is the window's right edge.
TEST_F(SceneRenderTest, DesignHeightStaysFixedOnAWideWindow) {
  open(1136, 640);
  useWindow();
  ASSERT_FLOAT_EQ(director().getWinSize().width, 568);
  auto scene = Scene::create();
  auto edge = LayerColor::create(kGreen, 10, 320);
  edge->setPosition(558, 0);
  scene->addChild(edge);
  director().runWithScene(scene);
  frames(1);
  const imgdiff::Picture picture = readBack();
  EXPECT_PRED3(near, pixel(picture, 1135, 320), kGreen, 3);
  EXPECT_PRED3(near, pixel(picture, 1118, 320), kGreen, 3);
  EXPECT_PRED3(near, pixel(picture, 1112, 320), kBlack, 3);
}

// A world that stands still is shown from its kept picture: the interface
// drawn over it moves on and leaves no trace in it, the picture is the very one
// the world's passes drew, the world's translucent work moves on over it
// behind what stands in front of it (the picture keeps the depth), and a
// change in the world is drawn at once.
TEST_F(SceneRenderTest, AStillWorldShowsItsKeptPictureUnderAMovingInterface) {
  auto scene = Scene::create();
  auto camera = Camera::createOrthographic(480, 320, 1, 100);
  camera->setCameraFlag(CameraFlag::User1);
  camera->setPosition3D({0, 0, 10});
  scene->addChild(camera);
  const auto worldMask = static_cast<std::uint32_t>(CameraFlag::User1);
  auto ground = LayerColor::create(kRed, 480, 320);
  ground->setCameraMask(worldMask);
  scene->addChild(ground);
  auto box = LayerColor::create(kBlue, 60, 60);
  box->setPosition3D({300, 200, 1});
  box->setCameraMask(worldMask);
  scene->addChild(box);
  auto haze = LayerColor::create({255, 255, 0, 128}, 200, 100);
  haze->setPosition(250, 180);
  haze->setCameraMask(worldMask);
  scene->addChild(haze);
  auto interface = LayerColor::create({0, 255, 0, 160}, 100, 100);
  scene->addChild(interface);
  director().runWithScene(scene);
  frames(2);  // drawn, then drawn and kept
  ASSERT_EQ(renderer().lastFrameStats().passes, 2);
  const imgdiff::Picture drawn = readBack();

  interface->setPosition(120, 0);
  frames(1);
  EXPECT_EQ(renderer().lastFrameStats().passes, 1) << "the world was drawn again";
  const imgdiff::Picture moved = readBack();
  EXPECT_PRED3(near, pixel(moved, 100, 540), kRed, 3) << "the interface's old place";
  EXPECT_PRED3(near, pixel(moved, 340, 540), pixel(drawn, 100, 540), 3);
  EXPECT_PRED3(near, pixel(moved, 660, 180), kBlue, 3);

  interface->setPosition(0, 0);
  frames(1);
  EXPECT_EQ(readBack().rgba, drawn.rgba);

  haze->setPosition(20, 180);
  frames(1);
  EXPECT_EQ(renderer().lastFrameStats().passes, 1) << "translucent work moved the world";
  const imgdiff::Picture hazy = readBack();
  EXPECT_PRED3(near, pixel(hazy, 540, 260), kRed, 3) << "the haze's old place";
  EXPECT_PRED3(near, pixel(hazy, 100, 260), (Color4B{255, 128, 0, 255}), 4);
  haze->setPosition(250, 180);
  frames(1);
  EXPECT_PRED3(near, pixel(readBack(), 660, 180), kBlue, 3) << "the box hides the haze";

  box->setPosition3D({100, 200, 1});
  frames(1);
  EXPECT_EQ(renderer().lastFrameStats().passes, 2);
  const imgdiff::Picture changed = readBack();
  EXPECT_PRED3(near, pixel(changed, 660, 180), (Color4B{255, 128, 0, 255}), 4) << "haze alone";
  EXPECT_PRED3(near, pixel(changed, 260, 180), kBlue, 3);
}

// Two veils over a world and a panel, an opaque card over them: the frame is
// the one blending each veil over what lies under it would make, and neither
// the veils nor the world under the card cost a fragment, from the first frame
// the veils are up, through the frame that keeps the world and the ones that
// show it.
TEST_F(SceneRenderTest, VeilsAndOpaqueCardsCostNoFragmentsAndKeepThePicture) {
  gl::GlFragmentCounter shaded(gl::GlFragmentCounter::Kind::PassedDepth);
  if (!shaded.available()) GTEST_SKIP() << "no occlusion queries";
  auto scene = Scene::create();
  auto camera = Camera::createOrthographic(480, 320, 1, 100);
  camera->setCameraFlag(CameraFlag::User1);
  camera->setPosition3D({0, 0, 10});
  scene->addChild(camera);
  const auto worldMask = static_cast<std::uint32_t>(CameraFlag::User1);
  auto ground = LayerColor::create({200, 40, 40, 255}, 480, 320);
  ground->setCameraMask(worldMask);
  scene->addChild(ground);
  auto haze = LayerColor::create({255, 255, 0, 128}, 300, 100);
  haze->setPosition(100, 180);
  haze->setCameraMask(worldMask);
  scene->addChild(haze);
  // Under the card's corner: 80 x 80 of it (160 x 160 pixels) hidden.
  auto panel = LayerColor::create({0, 255, 0, 160}, 100, 100);
  panel->setPosition(280, 60);
  scene->addChild(panel);
  const Color4B firstVeil{85, 211, 255, 128}, secondVeil{0, 0, 0, 64};
  const std::array veils{LayerColor::create(firstVeil), LayerColor::create(secondVeil)};
  for (const auto& veil : veils) {
    veil->setVisible(false);
    scene->addChild(veil);
  }
  const Color4B cardColour{250, 250, 250, 255};
  auto card = LayerColor::create(cardColour, 160, 120);
  card->setPosition(300, 20);
  card->setVisible(false);
  scene->addChild(card);
  director().runWithScene(scene);
  const auto countedFrame = [&] {
    shaded.begin();
    frames(1);
    return static_cast<double>(shaded.end().value_or(0));
  };
  // Drawn, drawn and kept, shown.
  const std::array bare{countedFrame(), countedFrame(), countedFrame()};
  imgdiff::Picture expected = readBack();
  const auto paint = [&expected](std::size_t at, Color4B colour) {
    expected.rgba[at] = colour.r;
    expected.rgba[at + 1] = colour.g;
    expected.rgba[at + 2] = colour.b;
    expected.rgba[at + 3] = colour.a;
  };
  for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
    const Color4B under{expected.rgba[i], expected.rgba[i + 1], expected.rgba[i + 2],
                        expected.rgba[i + 3]};
    paint(i, Veil::of(secondVeil).over(Veil::of(firstVeil).over(under)));
  }
  // The card: 320 x 240 pixels from (600, 40) up, 2 pixels to the design unit.
  for (int y = 640 - 40 - 240; y < 640 - 40; ++y) {
    for (int x = 600; x < 920; ++x) paint((static_cast<std::size_t>(y) * 960 + x) * 4, cardColour);
  }

  for (const auto& veil : veils) veil->setVisible(true);
  card->setVisible(true);
  const double slack = 960.0 * 640.0 * 0.01;
  const double cardPixels = 320.0 * 240.0;
  const double hiddenPanel = 160.0 * 160.0;
  const char* names[] = {"drawn", "drawn and kept", "shown"};
  for (std::size_t frame = 0; frame < bare.size(); ++frame) {
    SCOPED_TRACE(names[frame]);
    // Where the world is drawn, the card's own fragments stand for the
    // world's it hides; over the kept picture it adds its own. The panel's
    // corner under it is not shaded either.
    EXPECT_NEAR(countedFrame(), bare[frame] + (frame < 2 ? 0 : cardPixels) - hiddenPanel, slack);
    const imgdiff::Comparison same = imgdiff::compare(readBack(), expected, {3, 0});
    ASSERT_TRUE(same.sameSize);
    EXPECT_LE(same.largestChannelDifference, 3) << same.differingPixels << " pixels differ";
  }
}

}  // namespace
}  // namespace rendertest
