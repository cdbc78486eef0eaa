/*
 * Pins down the numbers of the player's motion: the throw formulas in GravityLogic and the
 * stepwise updates in PlayerLogic. A player is first filled by initPlayer, then given a direction,
 * and then advanced by a time step; the update functions return whether a limit, the ground or a
 * standstill was reached. Several expectations are exact step counts, so they depend on the step
 * length and on the order of the updates within a step.
 */
#include <gtest/gtest.h>

#include "Game/Logic/GravityLogic.h"
#include "Game/Logic/PlayerLogic.h"

namespace {

constexpr float kStep = 1.0f / 90.0f;

PlayerData drivingPlayer() {
  PlayerData player(1);
  PlayerLogic::initPlayer(player);
  return player;
}

TEST(GravityLogicTest, StartSpeedAndGravityFromHeightAndDuration) {
  struct Case {
    float height, duration, velocity, gravity;
  };
  // The formulas are 4h/d for the speed and -8h/d² for gravity, which puts the peak at h and the
  // landing after d. A zero or negative duration gives 0 for both. A negative height gives speed 0
  // but still a positive gravity, 8 for -1.
  const Case cases[] = {
      {500, 1.2f, 2000 / 1.2f, -4000 / (1.2f * 1.2f)},
      {500, 0, 0, 0},
      {-1, 1, 0, 8},
      {-500, 1, 0, 4000},
      {100, -1, 0, 0},
  };
  for (const auto& c : cases) {
    // Exact float comparison: the expected values are computed in the same form, and rearranging
    // the formula could change the last bit.
    EXPECT_EQ(GravityLogic::calcInitVelocityFromHeightAndDuration(c.height, c.duration), c.velocity)
        << c.height << " " << c.duration;
    EXPECT_EQ(GravityLogic::calcGravityAccelFromHeightAndDuration(c.height, c.duration), c.gravity)
        << c.height << " " << c.duration;
  }
  EXPECT_NEAR(GravityLogic::calcInitVelocityFromHeightAndDuration(500, 1.2f), 1666.667f, 1e-3f);
  EXPECT_NEAR(GravityLogic::calcGravityAccelFromHeightAndDuration(500, 1.2f), -2777.778f, 1e-3f);
}

TEST(PlayerLogicTest, InitialValues) {
  PlayerData player(4);
  // Set to something other than zero, so that the reset by initPlayer shows.
  player.position = {7, 8};
  EXPECT_TRUE(PlayerLogic::initPlayer(player));
  EXPECT_EQ(player.type, 4);
  EXPECT_EQ(player.position, engine::Vec2(0, 0));
  EXPECT_EQ(player.velocity, engine::Vec2(0, 875));
  EXPECT_EQ(player.size, engine::Size(3.5f, 30));
  EXPECT_EQ(player.z, 0);
  // The same figures as the formulas give for height 500 and duration 1.2.
  EXPECT_FLOAT_EQ(player.velocityZ, 1666.6666f);
  EXPECT_FLOAT_EQ(player.gravityZ, -2777.7778f);
}

TEST(PlayerLogicTest, DrivingStepAndLateralLimit) {
  struct Case {
    const char* what;
    float startX;
    int direction;
    float dt;
    float maxX;
    engine::Vec2 end;
    bool clamped;
  };
  // Steering moves 170 per second sideways: half a second gives 85, and a full second would give
  // 170 but is cut to 100. The limit is applied just when steering, so a straight player at 120
  // stays there. Steering right at the limit counts as clamped even though x does not change.
  const Case cases[] = {
      {"straight half second", 0, PlayerLogic::kStraight, 0.5f, 94, {0, 437.5f}, false},
      {"left one second clamps", 0, PlayerLogic::kLeft, 1, 100, {-100, 875}, true},
      {"right one second clamps", 0, PlayerLogic::kRight, 1, 100, {100, 875}, true},
      {"left within the limit", 0, PlayerLogic::kLeft, 0.5f, 100, {-85, 437.5f}, false},
      {"straight at the limit stays", 100, PlayerLogic::kStraight, 0.5f, 100, {100, 437.5f}, false},
      {"straight beyond the limit is not clamped",
       120,
       PlayerLogic::kStraight,
       0.5f,
       100,
       {120, 437.5f},
       false},
      {"right at the limit stays", 100, PlayerLogic::kRight, kStep, 100, {100, 875 * kStep}, true},
  };
  for (const auto& c : cases) {
    PlayerData player = drivingPlayer();
    player.position.x = c.startX;
    PlayerLogic::updatePlayerDirection(player, c.direction);
    EXPECT_EQ(PlayerLogic::updatePlayerWithoutCollision(player, c.dt, c.maxX), c.clamped) << c.what;
    EXPECT_EQ(player.position, c.end) << c.what;
  }
}

TEST(PlayerLogicTest, DirectionsSetTheSteeringSpeedAndOthersChangeNothing) {
  PlayerData player = drivingPlayer();
  // The unknown directions 3 and -1 follow a steering one, so ignoring them can be told apart from
  // going straight.
  const std::pair<int, float> steps[] = {{1, -170}, {3, -170}, {2, 170}, {-1, 170}, {0, 0}};
  for (const auto& [direction, speed] : steps) {
    PlayerLogic::updatePlayerDirection(player, direction);
    EXPECT_EQ(player.velocity, engine::Vec2(speed, 875)) << direction;
  }
}

TEST(PlayerLogicTest, ThrowRisesFirstAndLandsOnTheHundredAndNinthStep) {
  PlayerData player = drivingPlayer();
  int steps = 0;
  float highest = 0;
  bool landed = false;
  // The step cap turns a throw that never lands into a failure instead of a hang.
  while (!landed && steps < 1000) {
    landed = PlayerLogic::updatePlayerInDeadMovieBlow(player, kStep);
    ++steps;
    if (steps == 1) {
      // 1666.67 / 90 is 18.52, so height is advanced with the old speed before gravity reduces it;
      // the other order would give about 18.18.
      EXPECT_NEAR(player.z, 18.52f, 0.01f);
    }
    highest = std::max(highest, player.z);
  }
  // Gravity takes 30.86 per step, so the speed reaches zero after 54 steps. Moving before slowing
  // adds one step to the 108 in 1.2 seconds and lifts the peak from 500 to about 509.
  EXPECT_EQ(steps, 109);
  EXPECT_NEAR(highest, 509, 1);
  EXPECT_EQ(player.z, 0);
  EXPECT_LT(player.velocityZ, 0);  // not reset on landing
  EXPECT_NEAR(player.position.y, 109 * 875 * kStep, 0.05f);
}

TEST(PlayerLogicTest, BrakingFromFullSpeedEndsAfter263Steps) {
  PlayerData player = drivingPlayer();
  int steps = 0;
  bool stopped = false;
  while (!stopped && steps < 1000) {
    stopped = PlayerLogic::updatePlayerInDeadMovieBrake(player, kStep);
    ++steps;
  }
  // About 3.33 of the speed of 875 goes per step, or 300 per second, which needs 262.5 steps. The
  // last one ends at exactly 0 rather than in reverse, and the distance is near 875² / 600, or
  // 1276.
  EXPECT_EQ(steps, 263);
  EXPECT_EQ(player.velocity.y, 0);
  EXPECT_NEAR(player.position.y, 1276, 5);
}

TEST(PlayerLogicTest, RestartResetsLateralPositionSpeedsButKeepsTheRest) {
  PlayerData player = drivingPlayer();
  // These values differ from the initial ones, so a field that is reset can be told from one that
  // is kept.
  player.position = {60, 5000};
  player.velocity = {0, 0};
  player.velocityZ = -300;
  player.z = 2;
  player.gravityZ = -1;
  PlayerLogic::restartPlayer(player);
  EXPECT_EQ(player.position, engine::Vec2(0, 5000));
  EXPECT_EQ(player.velocity, engine::Vec2(0, 875));
  EXPECT_FLOAT_EQ(player.velocityZ, 1666.6666f);
  EXPECT_EQ(player.z, 2);
  EXPECT_EQ(player.gravityZ, -1);

  PlayerData copy;
  PlayerLogic::copyPlayer(player, copy);
  EXPECT_EQ(copy.position, player.position);
  EXPECT_EQ(copy.velocityZ, player.velocityZ);
  EXPECT_EQ(copy.gravityZ, player.gravityZ);
}

}  // namespace
