/*
 * Steps a DataManager through a whole run without graphics: driving, the crash movie with its
 * throw, braking and stop, then the wait and the continue. The fixture's recorder takes the place
 * of the listeners, so a test sees a step as the ordered list of callbacks it caused. Tests write
 * player position, cars and the next spawn height directly to place the manager just before the
 * event they need. The order matters: a crash leads to the stopped state, prepareRestart clears
 * the road and waits, and restartGame hands control back.
 */
#include <gtest/gtest.h>

#include "CallRecorder.h"
#include "Game/Manager/DataManager.h"
#include "RunFixture.h"
#include "engine/base/Log.h"

namespace {

// One frame at 90 steps a second. At the driving speed of 875 a step covers about 9.72 units.
constexpr float kStep = 1.0f / 90.0f;
using Names = std::vector<std::string>;

class DataManagerTest : public ManagerFixture {
 protected:
  PlayerData& player() { return *manager_->getPlayer(); }
  // A barricade right in the player's way.
  void putBarricadeAhead() {
    // The 100 is only the car's key within its lane. What matters is the y, 40 ahead of the
    // player, which is near enough for the very next step to hit.
    put(makeCar(-1, 100, 10, {0, player().position.y + 40}, {34, 14}, 0));
  }
  // Clears the record first, so the names belong to this step alone. The details stay readable
  // through recorder_.calls() until the next step.
  Names step(float dt = kStep) {
    recorder_.clearCalls();
    manager_->update(dt);
    return recorder_.names();
  }
  int count(const char* name) const {
    int n = 0;
    for (const auto& call : recorder_.calls()) n += std::string(call.name) == name ? 1 : 0;
    return n;
  }
  // Crashes with spawning held off, so that only the cars a test puts are in play.
  void crash() {
    // A height no test reaches, so nothing spawns.
    manager_->getObjects()->gameData.nextSpawnY = 1e9f;
    putBarricadeAhead();
    step();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(manager_->getMovieType(), DataManager::MovieType::Dead);
  }
  // Gives up after 2000 steps, so a status that never comes cannot hang the test.
  int stepsUntilStatus(DataManager::MovieStatus status) {
    int steps = 0;
    while (manager_->getMovieStatus() != status && steps < 2000) {
      step();
      ++steps;
    }
    return steps;
  }
};

TEST_F(DataManagerTest, CreationSetsTheDrivingStateAndMeasuresTheLateralLimit) {
  // create() hands over one reference, which the owner adopts without adding another, as done for
  // wide below.
  EXPECT_EQ(manager_->getReferenceCount(), 1u);
  EXPECT_EQ(manager_->getMaxX(), 100 - 6);
  EXPECT_EQ(manager_->getWinSize(), engine::Size(480, 320));
  EXPECT_TRUE(manager_->getIsTouchEnabled());
  EXPECT_FALSE(manager_->getIsInMovie());
  EXPECT_EQ(manager_->getPlayer()->type, 1);
  EXPECT_EQ(manager_->getPlayer()->velocity, engine::Vec2(0, 875));
  EXPECT_EQ(manager_->getMurderer(), nullptr);
  EXPECT_EQ(manager_->getObjects(), manager_->getObjectsData());

  PlayerData* first = manager_->getPlayer();
  // A second call is refused and leaves the existing player and its type untouched.
  EXPECT_FALSE(manager_->initPlayer(7));
  EXPECT_EQ(manager_->getPlayer(), first);
  EXPECT_EQ(first->type, 1);

  auto wide = engine::RefPtr<DataManager>::adopt(DataManager::create(3, {568, 320}));
  EXPECT_EQ(wide->getWinSize(), engine::Size(568, 320));
  EXPECT_EQ(wide->getPlayer()->type, 3);
  EXPECT_EQ(wide->getMaxX(), manager_->getMaxX());  // measured on player_1 for everyone
}

TEST_F(DataManagerTest, FirstPlacementSpawnsARowAndCentresThePlayer) {
  // Off centre on purpose, so that the reset to 0 shows.
  player().position.x = 30;
  manager_->initObjects();
  EXPECT_EQ(recorder_.names(), (Names{"setObject", "setObject", "setPlayerPositionX"}));
  EXPECT_EQ(recorder_.calls()[2].numbers[0], 0);
  EXPECT_EQ(player().position.x, 0);
  EXPECT_EQ(manager_->getObjects()->gameData.nextSpawnY, 4000);
}

TEST_F(DataManagerTest, DrivingStepReportsToTheListenersInOrder) {
  // Only this car moves. The one with speed 0 below is in play too but causes no moveCar.
  put(makeCar(-2, 3000, 2, {-75, 3000}, {26, 50}, 175));
  put(makeCar(2, 3000, 10, {75, 3000}, {34, 14}, 0));
  manager_->getObjects()->gameData.nextSpawnY = 1e9f;  // no spawning here
  EXPECT_EQ(step(),
            (Names{"scrollObjects", "moveCar", "setPlayerPosition", "update", "updateScore"}));
  const auto& calls = recorder_.calls();
  // The expected values repeat the manager's arithmetic on floats, so they can be compared
  // exactly.
  EXPECT_EQ(calls[0].numbers[0], 875 * kStep);
  EXPECT_EQ(calls[1].car.lane, -2);
  EXPECT_EQ(calls[1].car.position.y, 3000 + 175 * kStep);
  EXPECT_EQ(calls[2].numbers[1], 875 * kStep);
  EXPECT_EQ(calls[3].numbers[0], kStep);
  EXPECT_EQ(calls[3].numbers[1], 875 * kStep);
  // 9.72 units are less than a hundred, so the score is still 0.
  EXPECT_EQ(calls[4].integer, 0);
  EXPECT_EQ(manager_->getScrolled(), player().position.y);
  EXPECT_EQ(manager_->getUpdateCount(), 1);
}

TEST_F(DataManagerTest, EveryFifthStepRemovesChecksTheLevelAndSpawnsBeforeTheCollisionTest) {
  put(makeCar(1, 0, 2, {25, -300}, {26, 50}, 0));  // far behind: removed
  // Two and a half steps short of 8750, so the third step crosses it. The level is only checked on
  // the fifth, which is why the first four report no change.
  player().position.y = 8750 - 875 * kStep * 2.5f;
  for (int i = 0; i < 4; ++i) {
    step();
    EXPECT_EQ(count("displayLevelChange"), 0) << i;
  }
  engine::LogCapture capture;
  const Names names = step();
  // The counter runs from 0 to 4 and returns to 0 on the step that does the periodic work.
  EXPECT_EQ(manager_->getUpdateCount(), 0);
  EXPECT_EQ(manager_->getObjects()->gameData.carIntervalMode, 1);
  EXPECT_TRUE(capture.contains("car interval mode : 1"));
  const Names expectedStart{"removeObject", "displayLevelChange", "setObject", "setObject",
                            "scrollObjects"};
  ASSERT_GE(names.size(), expectedStart.size());
  // Only the first five names are fixed; what follows depends on the cars that were spawned.
  EXPECT_EQ(Names(names.begin(), names.begin() + 5), expectedStart);
  EXPECT_EQ(names.back(), "updateScore");
}

TEST_F(DataManagerTest, ScoreIsHundredthsOfScrolledTruncated) {
  const std::pair<float, int> cases[] = {{0, 0}, {99.99f, 0}, {100, 1}, {250.5f, 2}, {8750, 87}};
  for (const auto& [scrolled, score] : cases) {
    player().position.y = scrolled;
    // A step of zero length scores the position just written without moving it. For example 8750
    // gives 87.5, cut to 87.
    step(0);
    EXPECT_EQ(recorder_.counters().lastScore, score) << scrolled;
  }
}

TEST_F(DataManagerTest, LastControllerPressedSteersAndReleaseHandsBack) {
  struct Action {
    void (DataManager::*touch)();
    float speed;
    Names calls;
  };
  // The button pressed last wins, and releasing it goes back to the one still held: left gives
  // -170, adding right gives 170, releasing right gives -170 again. A press or release that
  // changes nothing makes no callback.
  const Action leftFirst[] = {
      {&DataManager::leftTouchBegan, -170, {"animatePlayer"}},
      {&DataManager::rightTouchBegan, 170, {"animatePlayer"}},
      {&DataManager::rightTouchEnded, -170, {"animatePlayer"}},
      {&DataManager::leftTouchBegan, -170, {}},   // already pressed
      {&DataManager::rightTouchEnded, -170, {}},  // not pressed
      {&DataManager::leftTouchEnded, 0, {"animatePlayer"}},
      {&DataManager::rightTouchBegan, 170, {"animatePlayer"}},
      {&DataManager::leftTouchBegan, -170, {"animatePlayer"}},
      {&DataManager::leftTouchEnded, 170, {"animatePlayer"}},
      {&DataManager::rightTouchEnded, 0, {"animatePlayer"}},
  };
  int index = 0;
  for (const auto& action : leftFirst) {
    recorder_.clearCalls();
    ((*manager_).*action.touch)();
    EXPECT_EQ(player().velocity.x, action.speed) << index;
    EXPECT_EQ(recorder_.names(), action.calls) << index;
    if (!action.calls.empty()) {
      // The animation code follows the direction: 1 for left, 2 for right, 0 for straight ahead.
      const int code = action.speed < 0 ? 1 : action.speed > 0 ? 2 : 0;
      EXPECT_EQ(recorder_.calls()[0].integer, code) << index;
    }
    ++index;
  }
}

TEST_F(DataManagerTest, CrashStartsTheDeadMovie) {
  // Held down before the crash, to show that the crash itself releases the button and stops the
  // sideways speed.
  manager_->leftTouchBegan();
  putBarricadeAhead();
  const Names names = step();
  ASSERT_GE(names.size(), 3u);
  // The score comes before the crash is reported, so the distance of the crashing step still
  // counts.
  EXPECT_EQ(Names(names.end() - 3, names.end()),
            (Names{"updateScore", "killPlayer", "animatePlayer"}));
  EXPECT_EQ(recorder_.calls().back().integer, 3);
  EXPECT_TRUE(manager_->getIsInMovie());
  EXPECT_EQ(manager_->getMovieType(), DataManager::MovieType::Dead);
  EXPECT_EQ(manager_->getMovieStatus(), DataManager::MovieStatus::ThrownUp);
  EXPECT_FALSE(manager_->getIsTouchEnabled());
  EXPECT_FALSE(manager_->getIsLeftButtonPressed());
  EXPECT_EQ(player().velocity.x, 0);
}

// It is the game listener's presence that lets a hit start the movie. Without one the player keeps
// driving, with touch switched off.
TEST_F(DataManagerTest, WithoutAGameListenerAHitOnlyDisablesTouch) {
  manager_->setDelegate(nullptr);
  putBarricadeAhead();
  step();
  EXPECT_FALSE(manager_->getIsTouchEnabled());
  EXPECT_FALSE(manager_->getIsInMovie());
  const float before = manager_->getScrolled();
  step();
  EXPECT_GT(manager_->getScrolled(), before);
}

TEST_F(DataManagerTest, WithoutListenersAStepStillDrives) {
  manager_->setObjectsDelegate(nullptr);
  manager_->setBackDelegate(nullptr);
  // One step short of 250.5, so the step ends there and scores 2. Subtracting and adding again may
  // round, hence the tolerance on the distance.
  player().position.y = 250.5f - 875 * kStep;
  EXPECT_EQ(step(), (Names{"updateScore"}));
  EXPECT_NEAR(manager_->getScrolled(), 250.5f, 1e-3f);
  EXPECT_EQ(recorder_.counters().lastScore, 2);
}

TEST_F(DataManagerTest, ThrowThenBrakeThenStop) {
  // A moving car far ahead, so that each step of the throw has a moveCar to count.
  put(makeCar(2, 100, 2, {75, 5000}, {26, 50}, 175));
  crash();
  const float crashY = player().position.y;

  // Thrown up: 109 steps, the cars keep moving, damage effect on every fifth.
  int damage = 0, moves = 0, positions3D = 0;
  int steps = 0;
  while (manager_->getMovieStatus() == DataManager::MovieStatus::ThrownUp && steps < 500) {
    step();
    ++steps;
    damage += count("showDamageEffect");
    moves += count("moveCar");
    positions3D += count("setPlayerPosition3D");
    EXPECT_EQ(count("updateScore"), 0);
  }
  EXPECT_EQ(steps, 109);
  EXPECT_EQ(positions3D, 109);
  EXPECT_EQ(moves, 109);
  // Every fifth of 109 steps is 21 or 22 effects, depending on where the step counter stood at the
  // crash.
  EXPECT_GE(damage, 21);
  EXPECT_LE(damage, 22);
  // 109 steps of 9.72 units make about 1060, so the full driving speed is kept during the throw.
  EXPECT_NEAR(player().position.y - crashY, 1060, 2);

  // Braking: nothing else moves, smoke behind the player on every fifth step.
  int smoke = 0;
  steps = 0;
  while (manager_->getMovieStatus() == DataManager::MovieStatus::Braking && steps < 500) {
    EXPECT_EQ(step().front(), "scrollObjects");
    ++steps;
    EXPECT_EQ(count("moveCar"), 0);
    if (count("showSmokeEffect")) {
      ++smoke;
      // The smoke is the third callback of its step, placed 0.2 * 30 = 6 units behind the player.
      const auto& call = recorder_.calls()[2];
      EXPECT_EQ(call.numbers[1], player().position.y - 0.2f * 30);
      EXPECT_EQ(call.numbers[2], 30);
    }
  }
  EXPECT_EQ(steps, 263);
  EXPECT_GE(smoke, 52);
  EXPECT_EQ(player().velocity.y, 0);

  // Stopped: only the smoke, further back.
  const float stoppedY = manager_->getScrolled();
  // Five steps cover one full round of the step counter, so the periodic work falls into one of
  // them.
  for (int i = 0; i < 5; ++i) {
    const Names names = step();
    const bool smokeOnly = names.empty() || names == Names{"showSmokeEffect"} ||
                           names == Names{"removeObject", "showSmokeEffect"};
    EXPECT_TRUE(smokeOnly);
  }
  EXPECT_EQ(manager_->getScrolled(), stoppedY);
  EXPECT_EQ(manager_->getMovieStatus(), DataManager::MovieStatus::Stopped);
}

TEST_F(DataManagerTest, TouchesAndEndGameTrueAreIgnoredInEveryMovie) {
  // Sends every touch and endGame(true), then checks that nothing was called and the movie state
  // is as before. It runs just after the crash, once stopped, and while waiting to restart.
  const auto tryEverything = [&] {
    recorder_.clearCalls();
    const bool inMovie = manager_->getIsInMovie();
    const DataManager::MovieType type = manager_->getMovieType();
    manager_->leftTouchBegan();
    manager_->rightTouchBegan();
    manager_->leftTouchEnded();
    manager_->rightTouchEnded();
    manager_->endGame(true);
    EXPECT_TRUE(recorder_.calls().empty());
    EXPECT_EQ(player().velocity.x, 0);
    EXPECT_EQ(manager_->getIsInMovie(), inMovie);
    EXPECT_EQ(manager_->getMovieType(), type);
  };
  manager_->endGame(true);  // driving
  EXPECT_FALSE(manager_->getIsInMovie());
  crash();
  tryEverything();
  stepsUntilStatus(DataManager::MovieStatus::Stopped);
  tryEverything();
  manager_->prepareRestart();
  tryEverything();
}

TEST_F(DataManagerTest, ContinueClearsTheRoadAheadWaitsAndResumes) {
  // Far beyond the cleared stretch, so this car has to survive the restart.
  put(makeCar(1, 100, 2, {25, 50000}, {26, 50}, 175));
  crash();
  stepsUntilStatus(DataManager::MovieStatus::Stopped);
  const float scrolled = manager_->getScrolled();
  // These two cars straddle the limit of 437.5 units, half a second's drive at 875. The one at 437
  // is removed, and the one exactly on the limit stays.
  put(makeCar(-2, 200, 2, {-75, scrolled + 437}, {26, 50}, 175));
  put(makeCar(2, 200, 2, {75, scrolled + 437.5f}, {26, 50}, 175));
  player().position.x = 40;
  recorder_.clearCalls();

  manager_->prepareRestart();
  EXPECT_EQ(recorder_.names().front(), "setPlayerPositionX");
  EXPECT_EQ(recorder_.calls().front().numbers[0], 0);
  for (const auto& [lane, cars] : manager_->getObjects()->cars)
    for (const auto& [slot, car] : cars) EXPECT_GE(car.position.y, scrolled + 437.5f);
  EXPECT_EQ(manager_->getObjects()->cars.at(2).size(), 1u);
  EXPECT_TRUE(manager_->getObjects()->cars.at(-2).empty());
  EXPECT_EQ(player().position.x, 0);
  EXPECT_EQ(player().velocity.y, 875);
  EXPECT_EQ(manager_->getMovieType(), DataManager::MovieType::Restarting);

  const int count = manager_->getUpdateCount();
  // Three seconds of steps change nothing: the wait does not run out by itself but ends with
  // restartGame().
  for (int i = 0; i < 270; ++i) EXPECT_TRUE(step().empty());
  EXPECT_EQ(manager_->getScrolled(), scrolled);
  EXPECT_EQ(manager_->getUpdateCount(), count);

  recorder_.clearCalls();
  manager_->restartGame();
  EXPECT_EQ(recorder_.names(), (Names{"animatePlayer"}));
  EXPECT_EQ(recorder_.calls()[0].integer, 0);
  EXPECT_TRUE(manager_->getIsTouchEnabled());
  step();
  EXPECT_EQ(manager_->getScrolled(), scrolled + 875 * kStep);
  // The first score after a continue includes the distance of the crash.
  EXPECT_EQ(recorder_.counters().lastScore, static_cast<int>(manager_->getScrolled() * 0.01f));
  manager_->rightTouchBegan();
  EXPECT_EQ(player().velocity.x, 170);
}

TEST_F(DataManagerTest, StartingMovieEndsWhenThePlayerReachesTheCentre) {
  // Set without a crash, so the manager is in its starting movie, where the player drives in from
  // the side.
  manager_->setIsInMovie(true);
  player().position.x = -3;
  player().velocity.x = 170;
  EXPECT_EQ(step(), (Names{"setPlayerPosition", "update"}));
  EXPECT_TRUE(manager_->getIsInMovie());
  // A step moves x by 170 / 90, about 1.89: from -3 to -1.11, then past 0, where the player is set
  // exactly on the centre. The road does not scroll meanwhile.
  step();
  EXPECT_FALSE(manager_->getIsInMovie());
  EXPECT_EQ(player().position.x, 0);
  EXPECT_EQ(manager_->getScrolled(), 0);
}

TEST_F(DataManagerTest, MurdererRectangle) {
  put(makeCar(1, 700, 2, {25, 710}, {26, 50}, 0));
  // Nothing has been named as the murderer yet, so the rectangle is empty and the report stays
  // silent.
  EXPECT_EQ(manager_->getMurdererRect(), engine::Rect());
  manager_->reportObjectsCollision();
  EXPECT_TRUE(recorder_.calls().empty());

  manager_->setMurdererObject(1, 1, 700);
  EXPECT_EQ(manager_->getMurdererRect(), engine::Rect(25, 710, 26, 50));
  // Lane 1 has no car under key 701, which is treated like having no murderer.
  manager_->setMurdererObject(1, 1, 701);
  EXPECT_EQ(manager_->getMurdererRect(), engine::Rect());
  manager_->reportObjectsCollision();
  EXPECT_TRUE(recorder_.calls().empty());

  manager_->setScrolledValue(1234);
  // With 0 as the first argument no car is looked up. The rectangle starts at the scrolled value
  // and is as wide as the window, 480.
  manager_->setMurdererObject(0, 2, 0);
  EXPECT_EQ(manager_->getMurdererRect(), engine::Rect(1234, 0, 480, 30));
  manager_->reportObjectsCollision();
  ASSERT_EQ(recorder_.names(), (Names{"onReportObjectsCollision"}));
  EXPECT_EQ(recorder_.calls()[0].numbers[2], 480);
}

}  // namespace
