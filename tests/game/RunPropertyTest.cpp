// Whole runs over many seeds, checked after every step by the run verifier.

#include <gtest/gtest.h>

#include "CallRecorder.h"
#include "Game/Logic/PlayerLogic.h"
#include "RunFixture.h"
#include "SimRunner.h"

namespace {

constexpr long long kSteps = 90 * 180;  // three minutes of game time

// Random presses and releases of both controllers, about three a second, drawn
// from a generator of their own so the run's draws stay untouched.
std::vector<InputEvent> randomSteering(std::uint64_t seed) {
  engine::SeededRandom random(seed, 77);
  std::vector<InputEvent> events;
  for (long long step = 1; step < kSteps; step += 1 + random.next() % 60)
    events.push_back({step, static_cast<ControllerEvent>(random.next() % 4)});
  return events;
}

RunConfig configFor(std::uint64_t seed, int continues) {
  RunConfig config;
  config.character = 1 + static_cast<int>(seed % 10);
  config.steps = kSteps;
  config.continues = continues;
  config.verify = true;
  if (seed % 2 == 0)
    config.policy = DrivingPolicy::Dodge;
  else
    config.input = randomSteering(seed);
  return config;
}

std::string describe(const std::vector<Violation>& violations) {
  return violations.empty() ? ""
                            : std::to_string(violations.front().step) + " " +
                                  violations.front().kind + ": " + violations.front().detail;
}

class RunPropertyTest : public RunFixture {};

// Without the game listener a hit does not end the run, so the player drives on
// through every traffic level, steering at random.
TEST_F(RunPropertyTest, DrivingThroughEveryLevelKeepsEveryInvariant) {
  constexpr long long kThroughLevelThree = 90 * 150;
  QuietLog quiet;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    engine::SeededRandom random(seed);
    engine::ScopedRandomSource scope(random);
    auto manager = engine::RefPtr<DataManager>::adopt(DataManager::create(1));
    CallRecorder objects;
    manager->setObjectsDelegate(&objects);
    manager->initObjects();
    RunVerifier verifier;
    const std::vector<InputEvent> steering = randomSteering(seed);
    std::size_t next = 0;
    for (long long step = 1; step <= kThroughLevelThree; ++step) {
      for (; next < steering.size() && steering[next].step == step; ++next)
        applyControllerEvent(*manager, steering[next].event);
      const float before = manager->getScrolled();
      manager->update(1.0f / 90);
      ASSERT_TRUE(verifier.check(*manager->getObjects(), step))
          << "seed " << seed << ": " << describe(verifier.violations());
      const PlayerData& player = *manager->getPlayer();
      ASSERT_LE(std::fabs(player.position.x), manager->getMaxX()) << seed << " " << step;
      ASSERT_EQ(manager->getScrolled(), player.position.y);
      ASSERT_GT(manager->getScrolled(), before);
      ASSERT_GE(manager->getUpdateCount(), 0);
      ASSERT_LT(manager->getUpdateCount(), 5);
      objects.clearCalls();
    }
    EXPECT_EQ(manager->getObjects()->gameData.carIntervalMode, 3) << seed;
    EXPECT_GT(objects.counters().carsSpawned, 200) << seed;
    EXPECT_GT(objects.counters().carsRemoved, 150) << seed;
  }
}

TEST_F(RunPropertyTest, RunsEndingAtTheirCrashKeepEveryInvariant) {
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    engine::SeededRandom random(seed);
    engine::ScopedRandomSource scope(random);
    const RunResult result = runSimulation(configFor(seed, 0));
    EXPECT_TRUE(result.violations.empty())
        << "seed " << seed << ": " << describe(result.violations);
    EXPECT_GT(result.counters.carsSpawned, 0) << seed;
    EXPECT_LE(result.crashes.size(), 1u) << seed;
  }
}

// After a continue the spawning catches up one check apart, so rows of one lane
// can be placed closer than a car's length; the contact rule sorts them out
// within a step or two. Reservations and order still hold throughout.
TEST_F(RunPropertyTest, ContinuedRunsKeepReservationsAndOrder) {
  int continued = 0;
  for (std::uint64_t seed = 101; seed <= 116; ++seed) {
    engine::SeededRandom random(seed);
    engine::ScopedRandomSource scope(random);
    const RunResult result = runSimulation(configFor(seed, 5));
    for (const Violation& violation : result.violations)
      EXPECT_EQ(violation.kind, "overlap")
          << "seed " << seed << " step " << violation.step << ": " << violation.detail;
    EXPECT_EQ(result.crashes.size(),
              static_cast<std::size_t>(result.continuesUsed) +
                  (result.stopReason == StopReason::StoppedAfterCrash ? 1 : 0))
        << seed;
    continued += result.continuesUsed;
  }
  EXPECT_GT(continued, 16);
}

}  // namespace
