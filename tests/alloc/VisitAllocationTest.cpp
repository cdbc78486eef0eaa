// A whole visit of the game as launched, counted frame by frame: the title, a
// run driven by the autopilot through traffic, scenery recycling and the first
// step of the traffic's density, the crash, and the result screen of a new
// best with its confetti falling to the end. Past the run's first second no
// frame of the run may allocate, nor any of the result screen once it is up
// (what the autopilot's driver allocates as it plans is a player's, not the
// game's; what the game does with its touches counts). A frame that does is
// named with the stacks of its allocations.

#include <cxxabi.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "App/AutopilotTouches.h"
#include "CountingAllocator.h"
#include "Game/Driver/SolverDriver.h"
#include "Game/Layers/EndingLayer.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/ObjectsData.h"
#include "LaunchedGame.h"
#include "Scenes/GameScene.h"
#include "engine/input/TouchInput.h"

namespace {

using namespace engine;
using engine::testing::allocationCount;
using engine::testing::setAllocationObserver;

constexpr int kFramesPerSecond = 90;
// The title wakes after the curtain (1.65 s).
constexpr int kTitleTouchFrame = 200;
// Allocations are forbidden from the run's second second on.
constexpr int kFirstCountedFrame = kTitleTouchFrame + kFramesPerSecond;
// The first density step comes 8750 units in, some 11 s into the run; the
// crash a few seconds after it, short of the first mission's 200 m, so the
// first run's score is a new best without a reward.
constexpr float kCrashScrolled = 12500;
constexpr int kLastRunFrame = kTitleTouchFrame + 40 * kFramesPerSecond;
// The confetti: 201 pieces, one every 5 frames, and each one's 2 s fall.
constexpr int kResultFrames = 15 * kFramesPerSecond;

// Where the allocations came from: each distinct stack once, with how often
// it was seen (the first ones only: the storage is fixed, as the observer must
// not allocate).
constexpr std::size_t kStacks = 256;
constexpr int kStackDepth = 12;
// The first two frames are the observer and operator new.
constexpr int kSkippedFrames = 2;
struct Stack {
  std::array<void*, kStackDepth> frames{};
  int depth = 0;
  long long seen = 0;
};
std::array<Stack, kStacks> stacks;
std::size_t stacksKept = 0;

void recordStack(std::size_t) {
  Stack stack;
  stack.depth = ::backtrace(stack.frames.data(), kStackDepth);
  for (std::size_t i = 0; i < stacksKept; ++i) {
    if (stacks[i].frames == stack.frames) {
      ++stacks[i].seen;
      return;
    }
  }
  if (stacksKept == kStacks) return;
  stack.seen = 1;
  stacks[stacksKept++] = stack;
}

std::string demangled(const char* symbol) {
  // "binary(mangled+offset) [address]"
  std::string line(symbol);
  const auto open = line.find('('), plus = line.find('+', open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr,
                          &status),
      &std::free);
  return status == 0 ? name.get() : line;
}

std::string describeStacks() {
  std::ostringstream out;
  for (std::size_t i = 0; i < stacksKept; ++i) {
    const Stack& stack = stacks[i];
    out << stack.seen << " allocations at:\n";
    char** symbols = ::backtrace_symbols(stack.frames.data(), stack.depth);
    for (int f = kSkippedFrames; symbols && f < stack.depth; ++f)
      out << "  " << demangled(symbols[f]) << "\n";
    std::free(symbols);
  }
  return out.str();
}

// What a counted frame allocated, and where the first offender's came from.
class FrameCounts {
 public:
  FrameCounts() { stacksKept = 0; }
  FrameCounts(const FrameCounts&) = delete;
  FrameCounts& operator=(const FrameCounts&) = delete;

  void add(int frame, long long allocations, const char* phase) {
    if (allocations <= 0) return;
    if (frames_ < 12)
      offenders_ << " frame " << frame << " (" << phase << "): " << allocations << ";";
    ++frames_;
    total_ += allocations;
  }
  bool clean() const { return frames_ == 0; }
  std::string report() const {
    std::ostringstream out;
    out << frames_ << " frames allocated " << total_ << " times in all;" << offenders_.str() << "\n"
        << describeStacks();
    return out.str();
  }

 private:
  std::ostringstream offenders_;
  int frames_ = 0;
  long long total_ = 0;
};

// The visit as a player makes it, the autopilot driving; each frame from the
// run's second second on is counted.
class VisitAllocations : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.launched());
    while (game_.frame() < kTitleTouchFrame) game_.nextFrame();
    scene_ = runningGame();
    ASSERT_NE(scene_, nullptr);
    TouchInput::instance().began(1, {240, 160});
    TouchInput::instance().ended(1, {240, 160});
    while (game_.frame() < kFirstCountedFrame) {
      drive();
      game_.nextFrame();
    }
    ASSERT_TRUE(scene_->getIsGameStart());
    manager_ = scene_->getGameLayer()->getManager();
  }
  void TearDown() override { autopilot_.release(); }

  // Drives past the first density step, to where the run will crash.
  void driveTheRun(FrameCounts& counts) {
    while (manager_->getScrolled() < kCrashScrolled && !scene_->getIsGameOver() &&
           game_.frame() < kLastRunFrame)
      countedStep(counts, "run");
    ASSERT_FALSE(scene_->getIsGameOver()) << "the autopilot crashed at " << manager_->getScrolled();
    EXPECT_GE(manager_->getObjects()->gameData.carIntervalMode, 1) << "no density step";
  }

  void countedStep(FrameCounts& counts, const char* phase) {
    autopilotAllocations_ = 0;
    observing_ = true;
    const long long before = allocationCount();
    setAllocationObserver(recordStack);
    autopilot_.beforeFrame();
    game_.nextFrame();
    setAllocationObserver(nullptr);
    observing_ = false;
    counts.add(game_.frame(), allocationCount() - before - autopilotAllocations_, phase);
  }

  // On the null renderer, as the desktop build's headless soaks run.
  LaunchedGame game_{LaunchedGame::Setup{}};
  GameScene* scene_ = nullptr;
  DataManager* manager_ = nullptr;

 private:
  // What the autopilot's driver allocates while it plans is left out (it
  // plays the player); what the game does with its touches is counted.
  void drive() { autopilot_.beforeFrame(); }
  AutopilotTouches::Policy countedSolver() {
    return [this](const DataManager& manager) {
      if (!solver_)
        solver_ = std::make_unique<SolverDriver>(AutopilotTouches::kStep, manager.getMaxX());
      setAllocationObserver(nullptr);
      const long long before = allocationCount();
      const int direction = solver_->chooseDirection(manager);
      autopilotAllocations_ += allocationCount() - before;
      if (observing_) setAllocationObserver(recordStack);
      return direction;
    };
  }

  std::unique_ptr<SolverDriver> solver_;
  long long autopilotAllocations_ = 0;
  bool observing_ = false;
  AutopilotTouches autopilot_{countedSolver()};
};

TEST_F(VisitAllocations, NoFrameOfTheRunAllocatesThroughSpawnsRecyclingAndADensityStep) {
  FrameCounts counts;
  driveTheRun(counts);
  EXPECT_TRUE(counts.clean()) << counts.report();
}

// The crash saves the progress (the settings store's keys and database
// allocate) and the result screen is built on the frame it appears: those
// frames are not counted. Every frame after, the confetti's included, is.
TEST_F(VisitAllocations, TheResultScreenAndItsConfettiAllocateNothingOnceShown) {
  FrameCounts run;
  driveTheRun(run);
  manager_->endGame(false);
  while (!scene_->getChildByTag(GameScene::kEndingTag) && game_.frame() < kLastRunFrame)
    game_.nextFrame();
  auto* screen = scene_->getChildByTag<EndingLayer>(GameScene::kEndingTag);
  ASSERT_NE(screen, nullptr) << "no result screen";

  FrameCounts ending;
  const int shown = game_.frame();
  while (game_.frame() < shown + kResultFrames) countedStep(ending, "result screen");
  EXPECT_TRUE(screen->getIsBestEffect());
  EXPECT_EQ(screen->getSpawnCount(), EndingLayer::kEffectPieces);
  EXPECT_EQ(screen->getEffectCount(), 0u) << "confetti still falling";
  EXPECT_TRUE(ending.clean()) << ending.report();
}

}  // namespace
