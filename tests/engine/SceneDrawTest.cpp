#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/actions/IntervalActions.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

// The red channel tells the colour layers apart in the recorded passes.
RefPtr<LayerColor> marker(std::uint8_t id, std::uint32_t mask) {
  // Alpha starts at 255, so any lower alpha seen in a pass comes from opacity set on the node or
  // above it.
  auto layer = LayerColor::create({id, 0, 0, 255}, 10, 10);
  layer->setCameraMask(mask);
  return layer;
}

// One colour channel of each quad the pass draws, in drawing order.
std::vector<int> channelOfQuads(const RenderPass& pass, std::uint8_t Color4B::*channel) {
  std::vector<int> values;
  for (const DrawCommand& command : pass.commands()) {
    if (command.kind != DrawKind::Quads) continue;
    const QuadBatch& batch = pass.batches()[command.index];
    for (std::uint32_t q = 0; q < batch.quadCount; ++q) {
      values.push_back(pass.quads()[batch.firstQuad + q][0].color.*channel);
    }
  }
  return values;
}

std::vector<int> markers(const RenderPass& pass) {
  return channelOfQuads(pass, &Color4B::r);
}

std::vector<int> markerAlphas(const RenderPass& pass) {
  return channelOfQuads(pass, &Color4B::a);
}

// Camera flags and node masks are bit sets, and a camera draws a node when the two share a bit.
// User1 is 2 and User2 is 4, while the scene's default camera has 1 and draws last, over the game
// cameras.
TEST(SceneDraw, GameCamerasDrawFirstAndEachCameraDrawsTheMasksItsFlagSelects) {
  SceneHarness harness;
  auto scene = Scene::create();
  auto world = Camera::createPerspective(60, 1.5f, 1, 3000);
  world->setCameraFlag(CameraFlag::User1);
  auto other = Camera::createOrthographic(480, 320, 1, 1000);
  other->setCameraFlag(CameraFlag::User2);
  scene->addChild(marker(1, 1));
  scene->addChild(world);
  scene->addChild(marker(2, 2));
  scene->addChild(marker(3, 2 | 4));
  scene->addChild(other);
  auto forgotten = marker(4, 2);
  // Setting the parent's mask to 2 came before this child joined, so the child lands in the
  // default camera's pass while its parent is drawn by User1.
  forgotten->addChild(marker(5, 1));  // a child added later keeps mask 1
  scene->addChild(forgotten);
  harness.run(scene);

  const auto& passes = harness.renderer().lastFrame().passes;
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_EQ(passes[0].view().cameraFlag, 2u);
  EXPECT_EQ(passes[1].view().cameraFlag, 4u);
  EXPECT_EQ(passes[2].view().cameraFlag, 1u);
  EXPECT_TRUE(passes[0].view().depthTest);
  EXPECT_FALSE(passes[2].view().depthTest);
  // Marker 3 has mask 2 | 4 = 6 and so shows up in this pass and the next. Marker 4 has mask 2 and
  // is drawn here without its child.
  EXPECT_EQ(markers(passes[0]), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(markers(passes[1]), (std::vector<int>{3}));
  EXPECT_EQ(markers(passes[2]), (std::vector<int>{1, 5}));
}

TEST(SceneDraw, HiddenSubtreesAreSkippedAndNegativeZDrawsBeneathItsParent) {
  SceneHarness harness;
  auto scene = Scene::create();
  auto parent = marker(1, 1);
  // The z order is relative to the parent: -1 goes beneath the parent's own quad and 1 goes above
  // it, which gives the order 2, 1, 3.
  parent->addChild(marker(2, 1), -1);
  parent->addChild(marker(3, 1), 1);
  scene->addChild(parent);
  auto hidden = marker(4, 1);
  hidden->addChild(marker(5, 1));
  hidden->setVisible(false);
  scene->addChild(hidden);
  // A camera in a hidden subtree does not draw either.
  auto camera = Camera::createOrthographic(480, 320, 1, 100);
  camera->setCameraFlag(CameraFlag::User1);
  hidden->addChild(camera);
  harness.run(scene);
  const auto& passes = harness.renderer().lastFrame().passes;
  // One pass means the default camera alone drew; had the hidden camera counted, there would be a
  // second one.
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(markers(passes[0]), (std::vector<int>{2, 1, 3}));
}

TEST(SceneDraw, QuadsCarryWorldPositionsAndCascadedOpacity) {
  SceneHarness harness;
  auto scene = Scene::create();
  auto group = Node::create();
  group->setPosition(100, 50);
  group->setOpacity(128);
  group->setCascadeOpacityEnabled(true);
  auto layer = LayerColor::create({204, 0, 0, 255}, 40, 20);
  // setOpacity replaces the alpha the layer was created with, so the 255 above plays no part in
  // the result.
  layer->setOpacity(127);
  layer->setScale(2);
  group->addChild(layer);
  scene->addChild(group);
  harness.run(scene);
  const RenderPass& pass = harness.renderer().lastFrame().passes.back();
  ASSERT_EQ(pass.quads().size(), 1u);
  const Quad& quad = pass.quads()[0];
  EXPECT_EQ(quad[0].position, (Vec3{100, 50, 0}));
  // The far corner is the group's position plus the scaled size: (100 + 40 * 2, 50 + 20 * 2) =
  // (180, 90).
  EXPECT_EQ(quad[3].position, (Vec3{180, 90, 0}));
  // The opacities multiply as fractions of 255: 128 * 127 / 255 = 63.75, rounded to 64. The colour
  // channels stay as they were, not multiplied by alpha.
  EXPECT_EQ(quad[0].color, (Color4B{204, 0, 0, 64}));
  EXPECT_TRUE(pass.batches()[0].blended);
}

TEST(SceneDraw, FadingALayerFadesEverythingItHoldsButABackdropKeepsItsAlphaToItself) {
  // An overlay as the screens build them: a translucent backdrop with a badge
  // on it, and a plain group node holding a button face.
  struct Case {
    std::uint8_t overlayOpacity;
    std::vector<int> alphas;  // backdrop, badge, button
  };
  // At overlay opacity 128 the backdrop gets 128 * 128 / 255, about 64, but the badge on it gets
  // 255 * 128 / 255 = 128. The badge would be at 64 too if the backdrop handed its own
  // translucency on. The button shows that a plain node in between lets the overlay's fade
  // through.
  const Case cases[] = {
      {255, {128, 255, 255}},
      {128, {64, 128, 128}},
      {0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.overlayOpacity));
    SceneHarness harness;
    auto scene = Scene::create();
    auto overlay = Layer::create();
    auto backdrop = LayerColor::create({1, 0, 0, 128}, 480, 320);
    backdrop->addChild(marker(2, 1));
    overlay->addChild(backdrop);
    auto group = Node::create();
    group->addChild(marker(3, 1));
    overlay->addChild(group);
    // Set after the children were added, so the fade has to reach nodes that are already in the
    // tree.
    overlay->setOpacity(c.overlayOpacity);
    scene->addChild(overlay);
    harness.run(scene);
    const RenderPass& pass = harness.renderer().lastFrame().passes.back();
    EXPECT_EQ(markers(pass), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(markerAlphas(pass), c.alphas);
  }
}

TEST(SceneDraw, AFadeOutActionOnALayerTakesItsContentDownWithIt) {
  SceneHarness harness;
  auto scene = Scene::create();
  auto overlay = Layer::create();
  overlay->addChild(marker(1, 1));
  scene->addChild(overlay);
  harness.run(scene);
  overlay->runAction(FadeOut::create(0.1f));
  harness.advance(0.05);
  const int halfway = markerAlphas(harness.renderer().lastFrame().passes.back()).at(0);
  // Half of the 0.1 s has passed, so the alpha should be near 127. The wide bounds leave room for
  // how the harness divides the time into frames.
  EXPECT_GT(halfway, 64);
  EXPECT_LT(halfway, 192);
  // This brings the total to 0.11 s, past the end of the action, so the alpha must have settled at
  // exactly 0.
  harness.advance(0.06);
  EXPECT_EQ(markerAlphas(harness.renderer().lastFrame().passes.back()), (std::vector<int>{0}));
}

// A scene with a game camera and a marker in its world, as a cover hides them.
RefPtr<Scene> worldScene() {
  auto scene = Scene::create();
  auto world = Camera::createPerspective(60, 1.5f, 1, 3000);
  world->setCameraFlag(CameraFlag::User1);
  scene->addChild(world);
  scene->addChild(marker(2, 2));
  return scene;
}

// An opaque layer over the whole screen hides what was drawn before it: the
// game cameras' passes are not drawn at all, nor the 2D work beneath it; a
// layer a little translucent or a little short of the screen hides nothing.
TEST(SceneDraw, AnOpaqueFullScreenLayerHidesEverythingBeneathIt) {
  struct Case {
    std::uint8_t alpha;
    float width;
    std::size_t passes;
    std::vector<int> screenMarkers;
  };
  const Case cases[] = {
      {255, 480, 1, {9, 3}},
      {254, 480, 2, {1, 9, 3}},
      {255, 479, 2, {1, 9, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    SCOPED_TRACE(c.width);
    SceneHarness harness;
    auto scene = worldScene();
    // Translucent, so it is a batch of its own beneath the backdrop.
    auto beneath = LayerColor::create({1, 0, 0, 128}, 10, 10);
    scene->addChild(beneath);
    auto backdrop = LayerColor::create({9, 0, 0, c.alpha}, c.width, 320);
    scene->addChild(backdrop);
    scene->addChild(marker(3, 1));
    harness.run(scene);
    const auto& passes = harness.renderer().lastFrame().passes;
    ASSERT_EQ(passes.size(), c.passes);
    EXPECT_EQ(markers(passes.back()), c.screenMarkers);
  }
}

TEST(SceneDraw, TheSecondFrameUnderACoverDrawsWhatItHides) {
  SceneHarness harness;
  auto scene = worldScene();
  auto backdrop = LayerColor::create({9, 0, 0, 255}, 480, 320);
  scene->addChild(backdrop);
  std::vector<std::size_t> passes;
  harness.run(scene);
  passes.push_back(harness.renderer().lastFrame().passes.size());
  for (int frame = 0; frame < 3; ++frame) {
    harness.step();
    passes.push_back(harness.renderer().lastFrame().passes.size());
  }
  backdrop->setVisible(false);
  harness.step();
  passes.push_back(harness.renderer().lastFrame().passes.size());
  backdrop->setVisible(true);
  for (int frame = 0; frame < 3; ++frame) {
    harness.step();
    passes.push_back(harness.renderer().lastFrame().passes.size());
  }
  // Covered: hidden, drawn once beneath the cover, hidden again; uncovered;
  // and the same over again when the cover comes back.
  EXPECT_EQ(passes, (std::vector<std::size_t>{1, 2, 1, 1, 2, 1, 2, 1}));
}

TEST(SceneDraw, LightsShineForTheCamerasTheirMaskSelects) {
  SceneHarness harness;
  auto scene = Scene::create();
  auto camera = Camera::createPerspective(60, 1.5f, 1, 3000);
  camera->setCameraFlag(CameraFlag::User1);
  scene->addChild(camera);
  auto ambient = AmbientLight::create({127, 127, 127});
  auto sun = DirectionalLight::create({-0.5f, 0, -1}, {207, 228, 255});
  auto stray = AmbientLight::create({200, 200, 200});  // left on mask 1
  scene->addChild(ambient);
  scene->addChild(sun);
  scene->addChild(stray);
  // Mask 2 matches the User1 camera, whose pass comes first. The stray light keeps mask 1 and so
  // reaches only the default camera's pass.
  ambient->setCameraMask(2);
  sun->setCameraMask(2);
  harness.run(scene);
  const auto& passes = harness.renderer().lastFrame().passes;
  ASSERT_EQ(passes.size(), 2u);
  const LightSet& lights = passes[0].lights();
  EXPECT_EQ(lights.ambient, (Color3B{127, 127, 127}));
  ASSERT_EQ(lights.directionalCount, 1u);
  EXPECT_EQ(lights.directional[0].color, (Color3B{207, 228, 255}));
  // The sun was given (-0.5, 0, -1), which is about 1.118 long, so a length of 1 shows that the
  // direction was normalised on the way to the pass.
  EXPECT_NEAR(lights.directional[0].direction.length(), 1, 1e-5f);
  EXPECT_LT(lights.directional[0].direction.x, 0);
  EXPECT_EQ(passes[1].lights().ambient, (Color3B{200, 200, 200}));
  EXPECT_EQ(passes[1].lights().directionalCount, 0u);
}

// How a frame drew the world: from its passes ('d'), from them and keeping
// their picture ('k'), or from the picture kept ('s'), judged by the passes
// recorded: two game cameras and the 2D one drawn whole; the first camera's,
// the second's still part and its blended part, and the 2D pass; or the
// blended part and the 2D pass.
char worldDrawing(const RecordingRenderer::Frame& frame) {
  const std::size_t passes = frame.showedWorld ? 2 : frame.keptWorld ? 4 : 3;
  if (frame.passes.size() != passes) return '?';
  return frame.showedWorld ? 's' : frame.keptWorld ? 'k' : 'd';
}

// A world that stands still is drawn twice (the second time its picture is
// kept) and then shown from the picture, its translucent work drawn over it
// each frame; anything that changes what a camera draws beside that, the
// frame's size or a texture's pixels has it drawn again, while the 2D pass
// above it goes on changing freely.
TEST(SceneDraw, AStillWorldIsShownFromItsPictureUntilWhatItsCamerasDrawChanges) {
  struct Fixture {
    SceneHarness& harness;
    Camera& camera;
    Node& world;
    Node& smoke;
    Node& interface;
    Texture2D& texture;
  };
  struct Case {
    const char* change;
    void (*apply)(Fixture&);
    const char* drawing;  // the frame of the change and the two after it
  };
  const Case cases[] = {
      {"nothing", [](Fixture&) {}, "sss"},
      {"the 2D pass", [](Fixture& f) { f.interface.setPosition(40, 50); }, "sss"},
      {"translucent work", [](Fixture& f) { f.smoke.setPosition(8, 9); }, "sss"},
      {"a world node moves", [](Fixture& f) { f.world.setPosition(5, 6); }, "dks"},
      {"a world node fades", [](Fixture& f) { f.world.setOpacity(100); }, "dks"},
      {"a world node hides", [](Fixture& f) { f.world.setVisible(false); }, "dks"},
      {"a world node is added", [](Fixture& f) { f.camera.getParent()->addChild(marker(7, 4)); },
       "dks"},
      {"the camera moves",
       [](Fixture& f) {
         f.camera.setPosition3D({0, -40, 30});
       },
       "dks"},
      {"the window's size", [](Fixture& f) { f.harness.director().setFrameSize(1200, 800); },
       "dks"},
      {"a texture's pixels",
       [](Fixture& f) {
         f.texture.replaceImage(Image{1, 1, std::vector<std::uint8_t>(4, 9)});
       },
       "dks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SceneHarness harness;
    harness.renderer().setKeepsWorldPictures(true);
    auto scene = worldScene();  // a first camera and what it draws, still
    auto camera = Camera::createPerspective(60, 1.5f, 1, 3000);
    camera->setCameraFlag(CameraFlag::User2);
    camera->setPosition3D({0, -50, 30});
    scene->addChild(camera);
    auto world = marker(3, 4);
    scene->addChild(world);
    auto smoke = LayerColor::create({5, 0, 0, 128}, 10, 10);
    smoke->setCameraMask(4);
    scene->addChild(smoke);
    auto interface = marker(4, 1);
    scene->addChild(interface);
    Image pixel{1, 1, std::vector<std::uint8_t>(4, 255)};
    auto texture = makeRef<Texture2D>("", std::move(pixel));
    harness.run(scene);
    harness.step(3);
    std::string drawing;
    for (const auto& frame : harness.renderer().frames()) drawing += worldDrawing(frame);
    EXPECT_EQ(drawing, "dkss");

    Fixture fixture{harness, *camera, *world, *smoke, *interface, *texture};
    c.apply(fixture);
    harness.renderer().clear();
    harness.step(3);
    drawing.clear();
    for (const auto& frame : harness.renderer().frames()) drawing += worldDrawing(frame);
    EXPECT_EQ(drawing, c.drawing);
    // The last camera's blended work is its last part, whether the rest is
    // shown or drawn.
    const auto& passes = harness.renderer().lastFrame().passes;
    ASSERT_GE(passes.size(), 2u);
    EXPECT_EQ(markers(passes[passes.size() - 2]).back(), 5);
  }
}

}  // namespace
