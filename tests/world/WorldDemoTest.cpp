/*
 * Plays the whole demo for a simulated minute with seeded random draws, so the same crashes should
 * recur on each run. It checks that the camera finishes its opening sweep, that nodes added along
 * the way get the camera mask, and that scoring goes on after a crash.
 */
#include "WorldDemoLayer.h"

#include <gtest/gtest.h>

#include <numbers>

#include "Game/Layers/ObjectsLayer.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Sprites/SimpleCamera.h"
#include "RunFixture.h"
#include "WorldFixture.h"
#include "engine/base/Random.h"

namespace {

// Counts the node itself and all its descendants, comparing the whole mask rather than testing one
// bit.
int nodesWithoutMask(const engine::Node& node, std::uint32_t mask) {
  int count = node.getCameraMask() == mask ? 0 : 1;
  for (const auto& child : node.getChildren()) count += nodesWithoutMask(*child, mask);
  return count;
}

class WorldDemo : public WorldFixture {
 protected:
  void SetUp() override {
    Model3DManager::destroyInstance();
    ASSERT_TRUE(Model3DManager::getInstance()->initModels());
  }
  void TearDown() override { Model3DManager::destroyInstance(); }

  // Declared before the scope that refers to it, so it is built first and destroyed last.
  engine::SeededRandom seeded_{7};
  engine::ScopedRandomSource randomScope_{seeded_};
};

TEST_F(WorldDemo, DrivesOnThroughCrashesWithTheSweepAndMasks) {
  QuietLog quiet;
  auto demo = WorldDemoLayer::create(8);
  ASSERT_TRUE(demo);
  show(demo.get());
  ObjectsLayer& objects = *demo->getObjectsLayer();
  DataManager& manager = *demo->getManager();
  EXPECT_FALSE(objects.getObjects().empty());  // the first row is placed at once

  advance(3.0);
  const SimpleCamera& camera = *objects.getCamera();
  EXPECT_FLOAT_EQ(camera.getPolarPosition().x, -std::numbers::pi_v<float> / 2);
  EXPECT_GT(manager.getScrolled(), 2000);

  int scoreAtFirstCrash = -1;
  for (int second = 3; second < 60; ++second) {
    advance(1.0);
    EXPECT_EQ(nodesWithoutMask(objects, 2), 0) << "at " << second << " s";
    // Sampled once a second, so this may include points scored just after the crash; -1 means none
    // so far.
    if (scoreAtFirstCrash < 0 && demo->getCrashes() > 0) scoreAtFirstCrash = demo->getScore();
  }
  // This seed's driver crashes; the continue puts the run back on the road.
  ASSERT_GT(demo->getCrashes(), 0);
  EXPECT_GT(demo->getScore(), scoreAtFirstCrash + 100);
}

}  // namespace
