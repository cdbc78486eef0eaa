// The exact driver on small hand-made traffic: a car in the way, a wall of
// barricades with one gap that is only reached by steering at once, and the same
// wall a step closer, which no steering escapes. What the driver claims is checked
// by running the ordinary steps of the run controller with its steering.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Driver/LateralPositions.h"
#include "Game/Driver/SolverDriver.h"
#include "Game/Logic/CollisionLogic.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Model/GameTypes.h"
#include "RunFixture.h"
#include "RunProver.h"
#include "SimRunner.h"

namespace {

constexpr float kDt = 1.0f / 90.0f;
constexpr float kStepLength = PlayerLogic::kForwardSpeed * kDt;
constexpr engine::Size kBarricade{34, 14};
// Barricades every 19 units from the left edge up to x = 60: with their reach of
// 13.75 they close the road but for the stretch right of x = 73.75.
constexpr float kWallLeft = -92;
constexpr float kWallSpacing = 19;
constexpr int kWallCars = 9;
constexpr float kGapEdge = 73.75f;

class ExactDriverTest : public RunFixture {
 protected:
  // A placed run whose only traffic is `cars`: no row is ever due.
  engine::RefPtr<DataManager> handMadeRun(const std::vector<CarData>& cars) {
    auto manager = engine::RefPtr<DataManager>::adopt(DataManager::create(1));
    manager->getObjects()->gameData.nextSpawnY = 1e9f;
    manager->initObjects();
    for (const CarData& car : cars) manager->getObjects()->cars[car.lane][car.slot] = car;
    return manager;
  }

  std::vector<CarData> wall(float y) {
    std::vector<CarData> cars;
    for (int k = 0; k < kWallCars; ++k) {
      const float x = kWallLeft + kWallSpacing * static_cast<float>(k);
      const int lane = x < -50 ? -2 : x < 0 ? -1 : x < 50 ? 1 : 2;
      cars.push_back(
          makeCar(lane, static_cast<int>(y) + k, kCarTypeBarricade, {x, y}, kBarricade, 0));
    }
    return cars;
  }

  // Steps a run with the game's listener the given steps; the step of the crash, or 0.
  // `steer` adds the controller events of a step before its update.
  template <typename Steer>
  long long crashStep(DataManager& manager, long long steps, Steer&& steer) {
    CallRecorder recorder;
    recorder.attach(manager);
    QuietLog quiet;
    for (long long step = 1; step <= steps; ++step) {
      std::vector<ControllerEvent> events;
      steer(step, manager, events);
      for (const ControllerEvent event : events) applyControllerEvent(manager, event);
      manager.update(kDt);
      if (recorder.counters().kills > 0) return step;
    }
    return 0;
  }

  long long crashStepWithInput(DataManager& manager, long long steps,
                               const std::vector<InputEvent>& input) {
    std::size_t next = 0;
    return crashStep(manager, steps,
                     [&](long long step, DataManager&, std::vector<ControllerEvent>& events) {
                       for (; next < input.size() && input[next].step == step; ++next)
                         events.push_back(input[next].event);
                     });
  }

  long long crashStepWithSolver(DataManager& manager, long long steps) {
    SolverDriver solver(kDt, manager.getMaxX());
    return crashStep(manager, steps,
                     [&](long long, DataManager& m, std::vector<ControllerEvent>& events) {
                       if (m.getIsTouchEnabled())
                         steerEvents(m.getIsLeftButtonPressed(), m.getIsRightButtonPressed(),
                                     solver.chooseDirection(m), events);
                     });
  }

  ProofResult prove(const std::vector<CarData>& cars, long long steps, int continues = 0) {
    auto traffic = handMadeRun(cars);
    ProofConfig config;
    config.steps = steps;
    config.dt = kDt;
    config.continues = continues;
    return proveTraffic(*traffic, config);
  }

  // The steps at which a run steered by `input` crashes, continues granted as the game does.
  std::vector<long long> crashSteps(DataManager& manager, long long steps, int continues,
                                    const std::vector<InputEvent>& input) {
    CallRecorder recorder;
    recorder.attach(manager);
    QuietLog quiet;
    ContinueGranter granter(continues);
    std::vector<long long> crashes;
    std::size_t next = 0;
    for (long long step = 1; step <= steps && !granter.isOver(manager); ++step) {
      granter.beforeStep(manager, step);
      for (; next < input.size() && input[next].step == step; ++next)
        applyControllerEvent(manager, input[next].event);
      manager.update(kDt);
      if (recorder.counters().kills > static_cast<long long>(crashes.size()))
        crashes.push_back(step);
    }
    return crashes;
  }
};

TEST_F(ExactDriverTest, TouchedPositionsAreExactlyThoseTheContactTestHits) {
  auto manager = handMadeRun({});
  const LateralPositions positions(kDt, manager->getMaxX());
  ASSERT_GT(positions.size(), 100u);
  PlayerData player(1);
  PlayerLogic::initPlayer(player);
  player.position.y = 1000;
  const engine::Size sizes[] = {{24, 44}, {34, 14}, {30, 70}};
  const float carXs[] = {-94, -30.3f, 0, 12.7f, 88};
  const float carYs[] = {960, 975, 990, 1000, 1010, 1015, 1030, 1045, 1050, 1070};
  int touchedSomewhere = 0;
  for (const engine::Size size : sizes)
    for (const float cx : carXs)
      for (const float cy : carYs) {
        const auto range = positions.touched({cx, cy}, size, player);
        touchedSomewhere += range.first < range.last ? 1 : 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
          PlayerData probe = player;
          probe.position.x = positions.at(i);
          engine::Vec2 sample;
          const bool hit =
              CollisionLogic::touches({cx, cy}, probe, size.width, size.height, sample);
          ASSERT_EQ(hit, i >= range.first && i < range.last)
              << "car " << size.width << "x" << size.height << " at (" << cx << ", " << cy
              << "), player x " << positions.at(i);
        }
      }
  EXPECT_GT(touchedSomewhere, 20);
}

TEST_F(ExactDriverTest, ACarInTheWayIsAvoidedAndProvenAvoidable) {
  const std::vector<CarData> cars = {
      makeCar(1, 400, 2, {0, 400}, {26, 50}, PlayerLogic::kForwardSpeed / 6)};
  auto still = handMadeRun(cars);
  EXPECT_GT(crashStep(*still, 600, [](long long, DataManager&, auto&) {}), 0);

  const ProofResult proof = prove(cars, 600);
  EXPECT_TRUE(proof.survives);
  auto replay = handMadeRun(cars);
  EXPECT_EQ(crashStepWithInput(*replay, 600, proofInput(proof)), 0);

  auto driven = handMadeRun(cars);
  EXPECT_EQ(crashStepWithSolver(*driven, 600), 0);
}

TEST_F(ExactDriverTest, AWallWithOneGapIsEscapedOnlyBySteeringAtOnce) {
  // The nearest wall any steering survives: one step nearer, none does.
  int nearest = -1;
  for (int j = 0; j < 80 && nearest < 0; ++j)
    if (prove(wall(200 + kStepLength * static_cast<float>(j)), 300).survives) nearest = j;
  ASSERT_GT(nearest, 0) << "the first wall tried should be too near";
  const float escapeY = 200 + kStepLength * static_cast<float>(nearest);

  const ProofResult proof = prove(wall(escapeY), 300);
  ASSERT_TRUE(proof.survives);
  // Right from the first step all the way into the gap: a step's wait is a step too many.
  const auto firstOther = std::find_if(proof.directions.begin(), proof.directions.end(),
                                       [](int d) { return d != PlayerLogic::kRight; });
  const auto stepsRight = static_cast<float>(firstOther - proof.directions.begin());
  EXPECT_GT(stepsRight * PlayerLogic::kSteeringSpeed * kDt, kGapEdge);
  auto replay = handMadeRun(wall(escapeY));
  EXPECT_EQ(crashStepWithInput(*replay, 300, proofInput(proof)), 0);

  auto driven = handMadeRun(wall(escapeY));
  EXPECT_EQ(crashStepWithSolver(*driven, 300), 0) << "the solver misses the only escape";
}

TEST_F(ExactDriverTest, AGapOutOfReachIsProvenForcedAndEveryDriverCrashesByThen) {
  float escapeY = 0;
  for (int j = 0; j < 80 && escapeY == 0; ++j)
    if (prove(wall(200 + kStepLength * static_cast<float>(j)), 300).survives)
      escapeY = 200 + kStepLength * static_cast<float>(j);
  ASSERT_GT(escapeY, 200);
  const std::vector<CarData> tooNear = wall(escapeY - kStepLength);

  const ProofResult proof = prove(tooNear, 300);
  ASSERT_FALSE(proof.survives);
  ASSERT_GT(proof.forcedStep, 0);
  EXPECT_FALSE(proof.forcingCars.empty());
  // The player's front has reached the wall's reach at the forced step.
  const float rearAtForced = kStepLength * static_cast<float>(proof.forcedStep);
  EXPECT_GT(rearAtForced + PlayerLogic::kLength, escapeY - kStepLength - 13);

  auto replay = handMadeRun(tooNear);
  EXPECT_EQ(crashStepWithInput(*replay, 300, proofInput(proof)), proof.forcedStep);
  auto driven = handMadeRun(tooNear);
  const long long solverCrash = crashStepWithSolver(*driven, 300);
  EXPECT_GT(solverCrash, 0);
  EXPECT_LE(solverCrash, proof.forcedStep);
  auto straight = handMadeRun(tooNear);
  const long long noneCrash = crashStep(*straight, 300, [](long long, DataManager&, auto&) {});
  EXPECT_GT(noneCrash, 0);
  EXPECT_LE(noneCrash, proof.forcedStep);
}

TEST_F(ExactDriverTest, AfterAForcedCrashAContinueResumesTheProofFromTheRoadCentre) {
  float escapeY = 0;
  for (int j = 0; j < 80 && escapeY == 0; ++j)
    if (prove(wall(200 + kStepLength * static_cast<float>(j)), 300).survives)
      escapeY = 200 + kStepLength * static_cast<float>(j);
  ASSERT_GT(escapeY, 200);
  // The wall a step too near, and one more far beyond it, met after the continue.
  std::vector<CarData> cars = wall(escapeY - kStepLength);
  for (const CarData& car : wall(escapeY + 6000)) cars.push_back(car);

  const long long steps = 1500;
  const ProofResult once = prove(cars, steps, 1);
  ASSERT_EQ(once.forced.size(), 1u);
  EXPECT_FALSE(once.forced.front().afterContinue);
  ASSERT_EQ(once.segments.size(), 2u);
  EXPECT_EQ(once.steps, steps);
  auto replay = handMadeRun(cars);
  EXPECT_EQ(crashSteps(*replay, steps, 1, proofInput(once)),
            std::vector<long long>{once.forced.front().step});

  // Without the continue the run ends at the forced crash.
  const ProofResult none = prove(cars, steps, 0);
  EXPECT_EQ(none.steps, once.forced.front().step);
  EXPECT_EQ(none.segments.size(), 1u);
}

}  // namespace
