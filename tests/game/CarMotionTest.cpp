/*
 * Checks how cars move, collide, get passed and are removed. Tests place cars in lanes with put(),
 * run one step of the manager or of the logic classes, then compare the lanes with the calls and
 * counters the recorder has noted. Positions and speeds are chosen so that the expected values can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include "CallRecorder.h"
#include "Game/Logic/CollisionLogic.h"
#include "Game/Logic/ObjectsLogic.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "RunFixture.h"
#include "engine/base/Log.h"

namespace {

using CarMotionTest = ManagerFixture;

PlayerData playerAt(engine::Vec2 position) {
  PlayerData player(1);
  PlayerLogic::initPlayer(player);
  // Set after initPlayer, so that the test's position is the one that stays.
  player.position = position;
  return player;
}

TEST_F(CarMotionTest, PlayerAgainstACarCircle) {
  struct Case {
    const char* what;
    engine::Vec2 car;
    bool hit;
    engine::Vec2 damage;
  };
  // Player at (0, 1000), 3.5 x 30; cars 20 x 40, so R = 15 and R + r = 16.75.
  const Case cases[] = {
      {"beside the middle", {10, 1015}, true, {5, 1015}},
      {"middle sample, 30 away", {0, 1045}, false, {}},
      {"ahead of the front", {0, 1040}, true, {0, 1034.125f}},
      {"behind the rear", {0, 990}, true, {0, 995.875f}},
      {"wholly behind", {0, 984}, false, {}},
      {"wholly ahead", {0, 1046}, false, {}},
      {"exactly R + r away", {16.75f, 1015}, false, {}},
  };
  const PlayerData player = playerAt({0, 1000});
  for (const auto& c : cases) {
    engine::Vec2 damage;
    EXPECT_EQ(CollisionLogic::checkPlayerCollision(c.car, player, 20, 40, damage), c.hit) << c.what;
    EXPECT_EQ(damage, c.damage) << c.what;
  }
}

TEST_F(CarMotionTest, HitIsLoggedWithIntegerParts) {
  engine::LogCapture capture;
  engine::Vec2 damage;
  CollisionLogic::checkPlayerCollision({10, 1015}, playerAt({0, 1000}), 20, 40, damage);
  // Fractions are cut off, not rounded: the player's radius 1.75 is logged as 1.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"(0,1015)-1 killed by (10,1015)-15",
                                                       "damage position : (5,1015)"}));
}

TEST_F(CarMotionTest, CollisionWalkStopsAtTheFirstHitInLaneOrder) {
  put(makeCar(1, 1000, 2, {10, 1015}, {20, 40}, 0));
  put(makeCar(-1, 1000, 2, {-9, 1015}, {20, 40}, 0));
  put(makeCar(-2, 1000, 2, {-60, 1015}, {20, 40}, 0));
  engine::LogCapture capture;
  engine::Vec2 damage;
  EXPECT_TRUE(ObjectsLogic::checkCollision(*manager_, *manager_->getObjects(), playerAt({0, 1000}),
                                           damage));
  // Cars in lanes 1 and -1 are both within reach. The damage at half of -9 shows that lane -1 was
  // hit, and two log lines, the amount for one hit, show that the walk ended there.
  EXPECT_EQ(damage, engine::Vec2(-4.5f, 1015));
  EXPECT_EQ(capture.lines().size(), 2u);
  EXPECT_FALSE(ObjectsLogic::checkCollision(*manager_, *manager_->getObjects(), playerAt({0, 2000}),
                                            damage));
  // A miss also clears the damage point left by the earlier hit.
  EXPECT_EQ(damage, engine::Vec2(0, 0));
}

TEST_F(CarMotionTest, FasterCarTakesTheSlowerSpeedAndHandsOverItsOwn) {
  const float slow = 875.0f / 6;
  put(makeCar(1, 1000, 2, {25, 1000}, {26, 50}, 437.5f));
  put(makeCar(1, 1100, 3, {25, 1060}, {26, 50}, slow));
  manager_->checkCarAction(0.1f);
  const CarData& behind = lane(1).at(1000);
  const CarData& ahead = lane(1).at(1100);
  EXPECT_EQ(behind.speed, slow);
  // Unhindered, the car would reach 1043.75 with its front at 1068.75, beyond the other's rear at
  // 1060 - 25 = 1035. It is set back until its front, 25 ahead of its centre, just touches that
  // rear.
  EXPECT_EQ(behind.position.y, 1035 - 25);
  EXPECT_EQ(ahead.speed, 437.5f);
  // The car ahead moves after the exchange, so it already covers 43.75 in this step.
  EXPECT_EQ(ahead.position.y, 1060 + 43.75f);
  EXPECT_EQ(recorder_.names(), (std::vector<std::string>{"moveCar", "ringCarHorn", "moveCar"}));
  // The first moveCar already reports the corrected position, so the uncorrected 1043.75 is never
  // passed on.
  EXPECT_EQ(recorder_.calls()[0].car.position.y, 1010);

  recorder_.clearCalls();  // the pair has parted: no second contact
  manager_->checkCarAction(0.1f);
  EXPECT_EQ(recorder_.names(), (std::vector<std::string>{"moveCar", "moveCar"}));
}

TEST_F(CarMotionTest, CarRunningIntoABarricadeIsDestroyed) {
  put(makeCar(-1, 1000, 2, {-25, 1000}, {26, 50}, 437.5f));
  put(makeCar(-1, 1050, 10, {-25, 1040}, {34, 14}, 0));
  put(makeCar(-1, 2000, 4, {-25, 2000}, {30, 70}, 175));
  manager_->checkCarAction(0.1f);
  // The car's front would reach 1068.75, past the barricade's rear at 1040 - 7 = 1033. The
  // standing barricade gets no call of its own; the one moveCar belongs to the car at 2000, which
  // goes on by 17.5.
  EXPECT_EQ(recorder_.names(), (std::vector<std::string>{"killCar", "moveCar"}));
  EXPECT_EQ(recorder_.calls()[0].car.slot, 1000);
  // It had taken over the barricade's speed before it was reported.
  EXPECT_EQ(recorder_.calls()[0].car.speed, 0);
  ASSERT_EQ(lane(-1).size(), 2u);
  EXPECT_EQ(lane(-1).at(1050).position.y, 1040);
  EXPECT_EQ(lane(-1).at(2000).position.y, 2017.5f);
}

TEST_F(CarMotionTest, PassingNeedsACarAheadAndHappensOnce) {
  manager_->getPlayer()->position = {0, 5000};
  const float line = 5000 - manager_->getMaxX() * 0.5f;        // 4953
  put(makeCar(2, 100, 2, {75, line - 10}, {26, 50}, 145.8f));  // far behind, car ahead of it
  put(makeCar(2, 200, 3, {75, line + 30}, {26, 50}, 145.8f));  // not behind the line yet
  // Gives slot 200 a car ahead, so that only its place beyond the line keeps it from counting as
  // passed.
  put(makeCar(2, 300, 3, {75, 9000}, {26, 50}, 145.8f));
  put(makeCar(1, 100, 3, {25, 100}, {26, 50}, 145.8f));  // frontmost: never passed
  manager_->checkCarAction(1.0f / 90);
  EXPECT_TRUE(lane(2).at(100).isPassed);
  EXPECT_FALSE(lane(2).at(200).isPassed);
  EXPECT_FALSE(lane(1).at(100).isPassed);
  EXPECT_EQ(recorder_.counters().carsPassed, 1);
  manager_->checkCarAction(1.0f / 90);
  // isPassed stays set, so a car that is still behind the line is not counted again.
  EXPECT_EQ(recorder_.counters().carsPassed, 1);
  EXPECT_FALSE(lane(1).at(100).isPassed);
}

TEST_F(CarMotionTest, RemovalTakesTheRearmostCarOfALaneOncePastTheLimit) {
  // offset -10000: y + length 9849 gives -151 (removed), 9850.5 gives -149 (kept).
  put(makeCar(-2, 9809, 2, {-75, 9809}, {26, 40}, 0));
  put(makeCar(-1, 9810, 2, {-25, 9810.5f}, {26, 40}, 0));
  put(makeCar(1, 100, 2, {25, 100}, {26, 40}, 0));
  put(makeCar(1, 200, 2, {25, 200}, {26, 40}, 0));
  ObjectsLogic::checkRemoveObjects(*manager_, -10000);
  EXPECT_TRUE(lane(-2).empty());
  EXPECT_EQ(lane(-1).size(), 1u);
  // Both cars of lane 1 are far past the limit, but one call removes a single car per lane; slot
  // 200 has to wait for another call.
  ASSERT_EQ(lane(1).size(), 1u);
  EXPECT_TRUE(lane(1).contains(200));
  EXPECT_EQ(recorder_.names(), (std::vector<std::string>{"removeObject", "removeObject"}));
  EXPECT_EQ(recorder_.calls()[1].car.slot, 100);
}

TEST_F(CarMotionTest, ContinueClearsEveryCarBelowTheLine) {
  put(makeCar(-2, 5437, 2, {-75, 5437}, {26, 40}, 100));
  put(makeCar(-2, 5438, 2, {-75, 5437.5f}, {26, 40}, 100));
  put(makeCar(2, 100, 2, {75, 100}, {26, 40}, 100));
  put(makeCar(2, 200, 2, {75, 200}, {26, 40}, 100));
  // Unlike checkRemoveObjects, this empties a lane in one call as far as the line reaches. The
  // comparison is strict: y 5437 goes, y 5437.5 on the line stays. With the two cars of lane 2
  // that makes three removed.
  manager_->checkRemoveCarsForRestart(5437.5f);
  ASSERT_EQ(lane(-2).size(), 1u);
  EXPECT_TRUE(lane(-2).contains(5438));
  EXPECT_TRUE(lane(2).empty());
  EXPECT_EQ(recorder_.counters().carsRemoved, 3);
}

}  // namespace
