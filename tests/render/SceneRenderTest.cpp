#include "DirectorTest.h"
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

}  // namespace
}  // namespace rendertest
