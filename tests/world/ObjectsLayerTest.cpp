/*
 * Checks the layer that shows a run in 3D: its camera, vehicle, sky and lights, the car nodes
 * filed by lane and slot, the effects and the limits on repeated sounds. The first fixture calls
 * the layer directly and reads the nodes and the recorded audio calls. The second makes the layer
 * a delegate of a DataManager and compares nodes with records after every step. Adding a car or an
 * effect raises a flag that getIsObjectsSet returns and clears, and whoever reads it has to apply
 * the camera mask to the layer again.
 */
#include "Game/Layers/ObjectsLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <set>

#include "DodgeAutopilot.h"
#include "Game/Manager/DataManager.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Scenery/BackGroundsLayer.h"
#include "Game/Sprites/CarSprite.h"
#include "Game/Sprites/PlayerSprite.h"
#include "Game/Sprites/SimpleCamera.h"
#include "InputScript.h"
#include "RunFixture.h"
#include "WorldFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/Light.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A tolerance of 0 demands equality, which suits stored values; results of trigonometry or long
// sums pass a small tolerance instead.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Lane and slot are the key under which the layer files the node, while the position is
// independent of them: a test below uses slot 3000 with y at 3100. Fields not set here keep their
// defaults.
CarData car(int lane, int slot, Vec2 position, const char* model = "car_2") {
  CarData record;
  record.lane = lane;
  record.slot = slot;
  record.position = position;
  record.modelId = model;
  return record;
}

// Every node under `node` (itself included) whose camera mask is not `mask`.
int nodesWithoutMask(const engine::Node& node, std::uint32_t mask) {
  int count = node.getCameraMask() == mask ? 0 : 1;
  for (const auto& child : node.getChildren()) count += nodesWithoutMask(*child, mask);
  return count;
}

// Looks at direct children only. The pointers do not own the nodes, so they hold good only while
// something else keeps those nodes alive.
std::vector<engine::Node*> childrenTagged(const engine::Node& node, int tag) {
  std::vector<engine::Node*> found;
  for (const auto& child : node.getChildren())
    if (child->getTag() == tag) found.push_back(child.get());
  return found;
}

class ObjectsLayerTest : public WorldFixture {
 protected:
  // A failed creation is reported with EXPECT_TRUE because the ASSERT macros return without a
  // value and cannot be used in a function that returns one. The layer is not in the scene yet.
  engine::RefPtr<ObjectsLayer> makeLayer(int character = 1) {
    auto layer = ObjectsLayer::create(character);
    EXPECT_TRUE(layer);
    return layer;
  }
  // A layer on screen whose start sweep has been stopped, so it stands still.
  engine::RefPtr<ObjectsLayer> showLayer(int character = 1) {
    auto layer = makeLayer(character);
    show(layer.get());
    layer->endCameraAnimation();
    // Clearing comes last, so sounds made while the layer was being shown do not count in the
    // tests.
    audio_->clearCalls();
    return layer;
  }
};

TEST_F(ObjectsLayerTest, CreationBuildsCameraVehicleSkyAndLights) {
  auto layer = makeLayer(6);
  ASSERT_TRUE(layer);
  SimpleCamera* camera = layer->getCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->getParent(), layer.get());
  EXPECT_EQ(camera->getLocalZOrder(), ObjectsLayer::kCameraZOrder);
  expectNear(camera->getTarget(), {0, 60, -5}, 0);
  // The polar position holds two angles in radians and a distance: -60 degrees around, 65 degrees
  // up, 220 away. The eye offset follows: 220 * cos 65 is 92.98, which times cos -60 gives x 46.49
  // and times sin -60 gives y -80.52, and 220 * sin 65 gives z 199.39.
  expectNear(camera->getPolarPosition(), {-1.0471976f, 1.134464f, 220}, 0);
  expectNear(camera->getEye() - camera->getTarget(), {46.49f, -80.52f, 199.39f}, 0.01f);

  PlayerSprite* player = layer->getPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(layer->getChildByTag(10), player);
  EXPECT_EQ(player->getLocalZOrder(), 10);
  EXPECT_EQ(player->getPosition3D(), Vec3(0, 0, 0));
  EXPECT_EQ(player->getStraightSound(), "SE_Bike.mp3");

  ASSERT_NE(layer->getSkybox(), nullptr);
  EXPECT_EQ(layer->getSkybox()->getParent(), layer.get());
  EXPECT_TRUE(layer->getSkybox()->getFaces()[2]->getPath().ends_with("skybox_positive_y.png"));
  EXPECT_EQ(layer->getSkybox()->getColor(), (engine::Color3B{85, 211, 255}));
  int ambient = 0;
  int directional = 0;
  // The lights are found by their type, and counting them also catches a second light of the same
  // kind, which would brighten the scene.
  for (const auto& child : layer->getChildren()) {
    if (auto* light = dynamic_cast<engine::AmbientLight*>(child.get())) {
      ++ambient;
      EXPECT_EQ(light->getColor(), (engine::Color3B{127, 127, 127}));
    }
    if (auto* light = dynamic_cast<engine::DirectionalLight*>(child.get())) {
      ++directional;
      EXPECT_EQ(light->getColor(), (engine::Color3B{207, 228, 255}));
      EXPECT_EQ(light->getDirection(), Vec3(-0.5f, 0, -1));
    }
  }
  EXPECT_EQ(ambient, 1);
  EXPECT_EQ(directional, 1);

  EXPECT_FALSE(layer->getIsObjectsSet());
  EXPECT_EQ(layer->getPlayerPositionZ(), 0);
  // The three timers start at the full waiting times of their sounds, so the first request for
  // each one plays without delay. A sound id of -1 means that no fire sound has been started.
  EXPECT_EQ(layer->getHornElapsed(), 10);
  EXPECT_EQ(layer->getPassElapsed(), 0.2f);
  EXPECT_EQ(layer->getSmokeElapsed(), 22);
  EXPECT_EQ(layer->getSmokeSoundId(), -1);
}

TEST_F(ObjectsLayerTest, SceneryRootIsServedByTheLayer) {
  auto layer = showLayer(8);
  BackGroundsLayer* root = layer->initBackGrounds(8);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(layer->getChildByTag(0), root);
  EXPECT_EQ(root->getLocalZOrder(), 0);
  EXPECT_EQ(root->getDelegate(), layer.get());
  // Character 8 is given background type 3, so the type is not simply the character number.
  EXPECT_EQ(root->getBackgroundType(), 3);
  // A point of the root comes back through the layer's camera projection.
  const Vec3 target = layer->getCamera()->getTarget();
  const Vec2 centre = root->projectPosition(target);
  EXPECT_NEAR(centre.x, 240, 0.01f);
  EXPECT_NEAR(centre.y, 160, 0.01f);
}

// Runs the sweep twice, because scrolling moves the camera target in the same steps in which the
// sweep turns the camera, and neither may disturb the other.
TEST_F(ObjectsLayerTest, StartSweepEndsStraightBehindAtThirtyFiveDegrees) {
  for (bool driving : {false, true}) {
    SCOPED_TRACE(driving ? "while the run scrolls" : "standing");
    auto layer = makeLayer();
    ASSERT_TRUE(layer);
    show(layer.get());  // the entering transition finishes: the sweep starts
    SimpleCamera& camera = *layer->getCamera();
    EXPECT_LT(layer->getCameraSpeed().x, -0.2f);
    Vec3 last = camera.getPolarPosition();
    int steps = 0;
    float scrolled = 0;
    // The sweep is over when its update is no longer scheduled. The cap of 600 steps, more than 6
    // seconds, keeps a sweep that never ends from hanging the test; the time check below then
    // fails.
    while (layer->isScheduled("updateCameraPosition") && steps < 600) {
      // scrollObjects takes the total distance and not the advance of one step, so the running sum
      // is passed. At 875 units a second that sum grows by about 9.7 a step.
      if (driving) layer->scrollObjects(scrolled += 875 * static_cast<float>(kStep));
      harness_.step();
      ++steps;
      const Vec3 now = camera.getPolarPosition();
      // Both angles may only fall, from -60 to -90 degrees around and from 65 to 35 degrees up, so
      // the camera never overshoots and swings back.
      EXPECT_LE(now.x, last.x);
      EXPECT_LE(now.y, last.y);
      EXPECT_NEAR(now.z, 220, 0.01f);  // float rounding far down the road
      last = now;
    }
    const double seconds = steps * kStep;
    EXPECT_GT(seconds, 2.5);
    EXPECT_LT(seconds, 3.0);
    EXPECT_FLOAT_EQ(camera.getPolarPosition().x, -std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(camera.getPolarPosition().y, 0.61086524f);
    // At -90 degrees the cosine is 0, so x vanishes and the eye stands straight behind the target:
    // 220 * cos 35 gives 180.21 back and 220 * sin 35 gives 126.19 up.
    expectNear(camera.getEye() - camera.getTarget(), {0, -180.21f, 126.19f}, 0.01f);
    EXPECT_EQ(layer->getCameraSpeed(), Vec2(0, 0));
    // Once over, the camera no longer turns.
    harness_.step(30);
    expectNear(camera.getPolarPosition(), last, 0);
  }
}

TEST_F(ObjectsLayerTest, ScrollingMovesTheTargetAtThePlayersHeight) {
  auto layer = showLayer();
  SimpleCamera& camera = *layer->getCamera();
  const Vec3 offset = camera.getEye() - camera.getTarget();
  layer->setPlayerPosition3D({3, 200, 40});
  EXPECT_EQ(layer->getPlayerPositionZ(), 40);
  EXPECT_EQ(layer->getPlayer()->getPosition3D(), Vec3(3, 200, 40));
  layer->scrollObjects(1000);
  // The target lies 60 ahead of the scrolled distance and 5 below the player: y is 1000 + 60 and z
  // is 40 - 5. The player's x of 3 is not followed, so the view stays on the middle of the road.
  expectNear(camera.getTarget(), {0, 1060, 35}, 0);
  // The eye has moved with the target. The small tolerance covers the rounding of coordinates that
  // are now above 1000.
  expectNear(camera.getEye() - camera.getTarget(), offset, 1e-3f);
  const Vec2 centre = layer->projectPosition(camera.getTarget());
  EXPECT_NEAR(centre.x, 240, 0.01f);
  EXPECT_NEAR(centre.y, 160, 0.01f);
}

TEST_F(ObjectsLayerTest, CarNodesFollowTheirRecords) {
  auto layer = showLayer();
  const std::size_t baseChildren = layer->getChildrenCount();
  const CarData a = car(-1, 3000, {-25, 3000}, "car_2");
  const CarData b = car(-1, 3400, {-25, 3400}, "barricade");
  const CarData c = car(2, 3000, {75, 3000}, "car_5_1");

  layer->setObject(a);
  EXPECT_TRUE(layer->getIsObjectsSet());
  EXPECT_FALSE(layer->getIsObjectsSet());  // asked once, then cleared
  layer->setObject(b);
  layer->setObject(c);
  EXPECT_TRUE(layer->getIsObjectsSet());
  // Three cars but two entries, since the outer map is keyed by lane and two of the cars share
  // lane -1.
  ASSERT_EQ(layer->getObjects().size(), 2u);
  // This reference keeps the node alive after the layer lets go of it, so its parent and actions
  // can still be read at the end.
  engine::RefPtr<CarSprite> nodeA(layer->getObjects().at(-1).at(3000));
  EXPECT_EQ(nodeA->getParent(), layer.get());
  EXPECT_EQ(nodeA->getTag(), 1);
  EXPECT_EQ(nodeA->getLocalZOrder(), 1);
  EXPECT_EQ(nodeA->getPosition3D(), Vec3(-25, 3000, 0));
  EXPECT_TRUE(nodeA->getTexture()->getPath().ends_with("car_2_uv.png"));
  EXPECT_EQ(childrenTagged(*layer, 1).size(), 3u);

  // The keys are taken: the shown car stays and no second node is left behind.
  {
    QuietLog quiet;
    layer->setObject(car(-1, 3000, {-25, 3100}, "car_9"));
  }
  EXPECT_EQ(layer->getObjects().at(-1).at(3000), nodeA.get());
  EXPECT_EQ(childrenTagged(*layer, 1).size(), 3u);

  // The copy keeps lane and slot, so it still finds the node although its position has changed.
  // Its x of -99 has to be ignored, as does any wish to reset the height, which is set to 4
  // between the two moves.
  CarData moved = a;
  moved.position = {-99, 3555};
  layer->moveCar(moved);
  nodeA->setPositionZ(4);
  layer->moveCar(moved);
  EXPECT_EQ(nodeA->getPosition3D(), Vec3(-25, 3555, 4));  // only y follows

  // Keys with no node are ignored by every operation.
  const CarData stranger = car(1, 42, {25, 42});
  layer->moveCar(stranger);
  layer->killCar(stranger);
  layer->removeObject(stranger);
  EXPECT_EQ(layer->getChildrenCount(), baseChildren + 3);

  layer->removeObject(a);
  EXPECT_EQ(nodeA->getParent(), nullptr);
  EXPECT_EQ(nodeA->getNumberOfRunningActions(), 0u);
  ASSERT_EQ(layer->getObjects().count(-1), 1u);
  // Lane -1 still holds the barricade. The lane's own entry is dropped only with its last car,
  // which the next removal shows.
  EXPECT_EQ(layer->getObjects().at(-1).size(), 1u);
  layer->removeObject(b);
  EXPECT_EQ(layer->getObjects().count(-1), 0u);  // the emptied lane goes
  EXPECT_EQ(layer->getChildrenCount(), baseChildren + 1);
  EXPECT_FALSE(layer->getIsObjectsSet());  // removals add nothing to mask
}

// A killed car leaves the map at once but stays a child of the layer while it flies off, so the
// number of map entries and the number of car nodes can differ for a while.
TEST_F(ObjectsLayerTest, KilledCarLeavesItsEntryAndFliesAway) {
  auto layer = showLayer();
  const CarData record = car(1, 5000, {25, 5000});
  layer->setObject(record);
  engine::RefPtr<CarSprite> node(layer->getObjects().at(1).at(5000));
  layer->killCar(record);
  // The lane stays, emptied; the dying node is left alone by a later removal.
  ASSERT_EQ(layer->getObjects().count(1), 1u);
  EXPECT_TRUE(layer->getObjects().at(1).empty());
  layer->removeObject(record);
  EXPECT_EQ(node->getParent(), layer.get());
  // The climb takes about 2.5 seconds to reach a height of 2000. After 1 second the node is near
  // 800 and still in the layer; after 2.6 seconds in all it has removed itself.
  advance(1.0);
  EXPECT_GT(node->getPositionZ(), 500);
  EXPECT_EQ(node->getParent(), layer.get());
  advance(1.6);
  EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(ObjectsLayerTest, SoundsKeepTheirLimits) {
  auto layer = showLayer();
  // Wrapping the calls in functions lets one loop put the three sounds through the same sequence.
  struct Case {
    const char* file;
    float limit;
    std::function<void(ObjectsLayer&)> ring;
  };
  const Case cases[] = {
      {"SE_Horn.mp3", 10, [](ObjectsLayer& l) { l.ringCarHorn(); }},
      {"SE_Car.mp3", 0.2f, [](ObjectsLayer& l) { l.ringCarPass(); }},
      {"SE_Fire.mp3", 22, [](ObjectsLayer& l) { l.ringSmokeSound(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    audio_->clearCalls();
    layer->resetSubParameters();
    c.ring(*layer);  // the first request after a reset plays at once
    EXPECT_EQ(plays(c.file), 1u);
    // Closes in on the limit from below. For the horn the timer goes to 5, then 9.999, and both
    // requests are refused; the 0.002 added next brings it to 10.001 and the sound plays.
    layer->updateSubParameters(c.limit * 0.5f);
    c.ring(*layer);
    EXPECT_EQ(plays(c.file), 1u);
    layer->updateSubParameters(c.limit * 0.5f - 0.001f);
    c.ring(*layer);
    EXPECT_EQ(plays(c.file), 1u);
    layer->updateSubParameters(0.002f);
    c.ring(*layer);
    EXPECT_EQ(plays(c.file), 2u);
    // Playing has restarted the timer, so a second request at the same moment is refused. A reset
    // lifts the wait again without any time passing.
    c.ring(*layer);
    EXPECT_EQ(plays(c.file), 2u);
    layer->resetSubParameters();
    c.ring(*layer);
    EXPECT_EQ(plays(c.file), 3u);
  }
  // The horn on the run's own clock: 5 s apart is too soon, 10 s after the first is not.
  audio_->clearCalls();
  layer->resetSubParameters();
  layer->ringCarHorn();
  for (int i = 0; i < 450; ++i) layer->updateSubParameters(static_cast<float>(kStep));
  layer->ringCarHorn();
  // 450 steps are 5 seconds, and the extra step makes up for rounding in the long sum. The refused
  // request in the middle must not restart the timer, or this last one would come only 5 seconds
  // after it and be refused too.
  for (int i = 0; i < 451; ++i) layer->updateSubParameters(static_cast<float>(kStep));
  layer->ringCarHorn();
  EXPECT_EQ(plays("SE_Horn.mp3"), 2u);
}

TEST_F(ObjectsLayerTest, EffectsAreAddedForMaskingAndRemoveThemselves) {
  auto layer = showLayer();
  layer->showDamageEffect({10, 300, 12});
  // Reading the flag clears it, so checking after each effect proves that both raise it, not just
  // the first.
  EXPECT_TRUE(layer->getIsObjectsSet());
  layer->showSmokeEffect({-10, 320, 12});
  EXPECT_TRUE(layer->getIsObjectsSet());
  const auto effects = childrenTagged(*layer, 50);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->getLocalZOrder(), 50);
  EXPECT_EQ(effects[0]->getPosition3D(), Vec3(10, 300, 12));
  EXPECT_EQ(effects[1]->getPosition3D(), Vec3(-10, 320, 12));
  EXPECT_EQ(plays("SE_Fire.mp3"), 1u);
  EXPECT_GT(layer->getSmokeSoundId(), 0);
  EXPECT_TRUE(audio_->isEffectPlaying(static_cast<engine::EffectId>(layer->getSmokeSoundId())));
  layer->showSmokeEffect({0, 330, 12});
  EXPECT_EQ(plays("SE_Fire.mp3"), 1u);  // within 22 s: one fire sound
  // The puffs live for less than half a second, so all three have gone by now, including the one
  // that was shown without a sound.
  advance(0.5);
  EXPECT_TRUE(childrenTagged(*layer, 50).empty());
}

TEST_F(ObjectsLayerTest, DestructionStopsTheFireSound) {
  auto layer = showLayer();
  layer->showSmokeEffect({0, 300, 10});
  // The id is read while the layer still exists, because it is needed after the layer has gone.
  const auto id = static_cast<engine::EffectId>(layer->getSmokeSoundId());
  ASSERT_GT(id, 0u);
  // Scene and test each hold a reference to the layer, and both have to be dropped before it can
  // be destroyed.
  scene_->removeAllChildren();
  layer.reset();
  EXPECT_FALSE(audio_->isEffectPlaying(id));
  EXPECT_EQ(audio_->count(engine::AudioCall::Kind::StopEffect), 1u);
}

TEST_F(ObjectsLayerTest, PlayerOperations) {
  auto layer = showLayer(2);
  PlayerSprite& player = *layer->getPlayer();
  const Vec3 initial = player.getInitialRotation();
  struct Case {
    int code;
    Vec3 rotation;
    bool spinning;
  };
  // The cases run in this order on one vehicle. Each lean is measured from the initial rotation
  // and not from the previous lean. The unknown code 7 follows a lean, so that doing nothing can
  // be told apart from straightening up. The spin comes last, and its rotation is still 0 because
  // no step has run since it began.
  const Case cases[] = {{2, {0, 5, 5}, false},
                        {1, {0, -5, -5}, false},
                        {7, {0, -5, -5}, false},  // unknown codes change nothing
                        {0, {0, 0, 0}, false},
                        {3, {0, 0, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    layer->animatePlayer(static_cast<PlayerAnimation::Code>(c.code));
    expectNear(player.getRotation3D(), initial + c.rotation, 1e-4f);
    EXPECT_EQ(player.getActionByTag(PlayerSprite::kDieActionTag) != nullptr, c.spinning);
  }
  EXPECT_EQ(plays("SE_Die.mp3"), 1u);

  layer->setPlayerPosition3D({1, 2, 3});
  // The two-dimensional position replaces x and y and leaves the height of 3 alone; the single
  // setters below likewise change one coordinate each.
  layer->setPlayerPosition(Vec2{-20, 500});
  EXPECT_EQ(player.getPosition3D(), Vec3(-20, 500, 3));
  layer->setPlayerPositionX(14);
  layer->setPlayerPositionY(900);
  EXPECT_EQ(player.getPosition3D(), Vec3(14, 900, 3));
}

// Creation succeeds even when the vehicle has no model, and getPlayer then returns null. The
// operations called here must cope with that, adding no node and playing no sound.
TEST_F(ObjectsLayerTest, WithoutAVehicleThePlayerOperationsDoNothing) {
  QuietLog quiet;  // no model for character 11
  auto layer = showLayer(11);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getPlayer(), nullptr);
  EXPECT_EQ(layer->getChildByTag(10), nullptr);
  const std::size_t children = layer->getChildrenCount();
  for (int code : {0, 1, 2, 3}) layer->animatePlayer(static_cast<PlayerAnimation::Code>(code));
  layer->setPlayerPosition(Vec2{1, 2});
  layer->setPlayerPositionX(3);
  layer->setPlayerPositionY(4);
  advance(0.2);
  EXPECT_EQ(layer->getChildrenCount(), children);
  EXPECT_TRUE(audio_->getCalls().empty());
}

TEST_F(ObjectsLayerTest, CollisionRectangleShowsOnceAtATime) {
  auto layer = showLayer();
  // The rectangle's origin becomes the marker's position, and its width and height become the
  // marker's size.
  layer->onReportObjectsCollision({-30, 400, 20, 40});
  EXPECT_TRUE(layer->getIsObjectsSet());
  auto* marker = layer->getChildByTag<engine::LayerColor>(100);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->getLocalZOrder(), 100);
  EXPECT_EQ(marker->getPosition(), Vec2(-30, 400));
  EXPECT_EQ(marker->getContentSize(), engine::Size(20, 40));
  EXPECT_EQ(marker->getColor(), (engine::Color3B{204, 0, 0}));
  EXPECT_EQ(marker->getOpacity(), 127);

  // The marker disappears between 1.1 and 1.3 seconds. A report that comes earlier is dropped and
  // not kept for later, as the empty tag after the fade shows; the next report draws again.
  advance(1.1);  // fading: a second report draws nothing
  layer->onReportObjectsCollision({50, 500, 10, 10});
  EXPECT_FALSE(layer->getIsObjectsSet());
  EXPECT_EQ(childrenTagged(*layer, 100).size(), 1u);
  EXPECT_EQ(layer->getChildByTag(100), marker);
  advance(0.2);
  EXPECT_EQ(layer->getChildByTag(100), nullptr);

  layer->onReportObjectsCollision({50, 500, 10, 10});
  ASSERT_NE(layer->getChildByTag(100), nullptr);
  EXPECT_EQ(layer->getChildByTag(100)->getPosition(), Vec2(50, 500));
}

TEST_F(ObjectsLayerTest, SkyColoursAndProjection) {
  auto layer = showLayer();
  const engine::Color3B table[] = {
      {85, 211, 255}, {29, 43, 105}, {248, 182, 43}, {0, 0, 0}, {0, 0, 0}};
  // Starts with index 2 because the layer already has colour 0, so the first call has to change
  // something. Indexes 3 and 4 are both black, and an index past the table leaves that black in
  // place.
  for (int index : {2, 0, 1, 4, 3}) {
    layer->replaceSkyboxColor(index);
    EXPECT_EQ(layer->getSkybox()->getColor(), table[index]);
  }
  {
    QuietLog quiet;
    layer->replaceSkyboxColor(5);
  }
  EXPECT_EQ(layer->getSkybox()->getColor(), table[3]);

  // A scenery point comes in the layer's space and the camera stands in it
  // too: with the layer moved, the target still projects to the centre.
  SimpleCamera& camera = *layer->getCamera();
  const Vec3 target = camera.getTarget();
  layer->setPosition3D({30, 0, 0});
  const Vec2 centre = layer->projectPosition(target);
  EXPECT_NEAR(centre.x, 240, 0.01f);
  EXPECT_NEAR(centre.y, 160, 0.01f);
  // The same subtraction undoes the layer's shift of 30, so this point stands where the target was
  // before the move. It must now appear clearly left of the centre at 240.
  EXPECT_LT(layer->projectPosition(target - Vec3{30, 0, 0}).x, 230);
  // Behind the camera is below the screen, never inside it.
  EXPECT_LT(layer->projectPosition(camera.getEye() - Vec3{0, 100, 0}).y, 0);
}

// The game layer's part: after each run step, mask the subtree when the layer
// reports new nodes.
class MirroredRun : public ObjectsLayerTest {
 protected:
  // Models are loaded afresh for every test, since TearDown destroys the shared instance. The
  // manager then gets the layer, the scenery root and a call recorder as its three delegates.
  void SetUp() override {
    Model3DManager::destroyInstance();
    ASSERT_TRUE(Model3DManager::getInstance()->initModels());
    manager_ = engine::RefPtr<DataManager>::adopt(DataManager::create(1));
    layer_ = showLayer();
    layer_->setCameraMask(2);
    manager_->setObjectsDelegate(layer_.get());
    manager_->setBackDelegate(layer_->initBackGrounds(1));
    manager_->setDelegate(&gameLayer_);  // a crash starts the dead movie only with one
  }
  void TearDown() override { Model3DManager::destroyInstance(); }

  // The order matters: the update reports new nodes to the layer, they are masked next, and only
  // then does the harness step run. Masking later would let a node go through a step with the
  // wrong mask.
  void step() {
    manager_->update(static_cast<float>(kStep));
    layer_->updateSubParameters(static_cast<float>(kStep));
    if (layer_->getIsObjectsSet()) layer_->setCameraMask(2);
    harness_.step();
  }

  // Checks one direction record by record, then compares totals. Since each record has found its
  // own node, equal totals mean that no node is left over without a record. A failed ASSERT leaves
  // only this function, so the callers test for failures themselves.
  void expectMirrored() {
    const CarsMap& cars = manager_->getObjects()->cars;
    std::size_t records = 0;
    for (const auto& [lane, slots] : cars)
      for (const auto& [slot, record] : slots) {
        ++records;
        const auto lanes = layer_->getObjects().find(lane);
        ASSERT_NE(lanes, layer_->getObjects().end()) << "lane " << lane;
        const auto node = lanes->second.find(slot);
        ASSERT_NE(node, lanes->second.end()) << "lane " << lane << " slot " << slot;
        EXPECT_EQ(node->second->getPosition(), record.position);
        EXPECT_EQ(node->second->getParent(), layer_.get());
        seen_.insert({lane, slot});
      }
    std::size_t shown = 0;
    for (const auto& [lane, slots] : layer_->getObjects()) shown += slots.size();
    EXPECT_EQ(shown, records);
    // Walks the whole subtree, so it also covers effects and dying cars that are no longer in the
    // map.
    EXPECT_EQ(nodesWithoutMask(*layer_, 2), 0);
    EXPECT_FLOAT_EQ(layer_->getCamera()->getTarget().y, manager_->getScrolled() + 60);
    const PlayerData& player = *manager_->getPlayer();
    EXPECT_EQ(layer_->getPlayer()->getPosition(), player.position);
  }

  // Declared before the scope that refers to it, so it is constructed first and destroyed last.
  // The fixed seed makes each run draw the same traffic.
  engine::SeededRandom seeded_{1234};
  engine::ScopedRandomSource randomScope_{seeded_};
  CallRecorder gameLayer_;
  engine::RefPtr<DataManager> manager_;
  engine::RefPtr<ObjectsLayer> layer_;
  std::set<std::pair<int, int>> seen_;  // every car key shown
};

TEST_F(MirroredRun, EveryReportOfADrivenRunIsMirrored) {
  QuietLog quiet;
  DodgeAutopilot driver(Model3DManager::getInstance()->getModelSize("road_1_1").width / 4);
  manager_->initObjects();
  // initObjects can add nodes before the first step, so they are masked here and not left for step
  // to find.
  layer_->setCameraMask(2);
  layer_->animatePlayer(PlayerAnimation::kStraight);
  std::vector<ControllerEvent> events;
  // 3600 steps, or 40 seconds of driving. The events are cleared each time so that old ones are
  // not applied again, and they are applied before the step so that its update already acts on
  // them.
  for (int i = 0; i < 90 * 40; ++i) {
    events.clear();
    driver.decide(*manager_, events);
    for (ControllerEvent event : events) applyControllerEvent(*manager_, event);
    step();
    expectMirrored();
    // Stops at the first bad step, which names the moment of the fault and avoids repeating it
    // thousands of times.
    if (::testing::Test::HasFailure()) FAIL() << "at step " << i;
  }
  EXPECT_GT(seen_.size(), 10u);  // cars came and went
  EXPECT_GT(plays("SE_Car.mp3"), 0u);
  // The straight sound comes round about every 5 seconds, so a run of this length must hear it
  // more than once.
  EXPECT_GT(plays("SE_Bike.mp3"), 1u);
}

TEST_F(MirroredRun, ACrashIsMirroredToo) {
  QuietLog quiet;
  manager_->initObjects();
  layer_->setCameraMask(2);
  bool effectsShown = false;
  int steps = 0;
  // Nobody steers: the player drives into the first car in its lane.
  for (; steps < 90 * 60 && !manager_->getIsInMovie(); ++steps) step();
  ASSERT_EQ(manager_->getMovieType(), DataManager::MovieType::Dead);
  for (int i = 0; i < 90 * 4; ++i) {
    step();
    expectMirrored();
    // Collected at every step, because a puff is gone in under half a second and a single look at
    // the end would miss it.
    effectsShown |= layer_->getChildByTag(50) != nullptr;
    if (::testing::Test::HasFailure()) FAIL() << "at step " << i << " of the crash";
  }
  EXPECT_TRUE(effectsShown);
  EXPECT_EQ(plays("SE_Die.mp3"), 1u);
  EXPECT_EQ(plays("SE_Fire.mp3"), 1u);
  // Height needs its own check, as expectMirrored compares only x and y.
  EXPECT_FLOAT_EQ(layer_->getPlayer()->getPositionZ(), manager_->getPlayer()->z);
}

}  // namespace
