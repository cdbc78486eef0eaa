#pragma once
// One headless run as the game runs it: the controller is created and
// initialised, the first row is placed, then steps of `dt` follow, each with the
// controller events of that step applied first. Continues are granted as the game
// grants them: prepared at the first step that finds the run stopped after a
// crash, resumed 270 steps (the countdown) later.

#include <cstdio>
#include <string>
#include <vector>

#include "CallRecorder.h"
#include "Game/Manager/DataManager.h"
#include "InputScript.h"
#include "ReplayRandom.h"
#include "RunVerifier.h"

enum class DrivingPolicy { None, Dodge, Solver };

struct RunConfig {
  int character = 1;
  long long steps = 0;
  float dt = 1.0f / 90.0f;
  DrivingPolicy policy = DrivingPolicy::None;
  std::vector<InputEvent> input;
  int continues = 0;
  bool verify = false;
  engine::Size winSize = DataManager::kDesignSize;
  // One JSON line per step when set.
  std::FILE* trace = nullptr;
  // Echo the game's log lines to stderr.
  bool echoLog = false;
  // Watched so that the run stops when the file's numbers run out.
  const FileRandom* randomFile = nullptr;
};

struct Crash {
  long long step = 0;
  float x = 0;
  float y = 0;
};

enum class StopReason { StepsDone, StoppedAfterCrash, RandomNumbersRanOut };

struct RunResult {
  // Values as of the last complete step.
  long long steps = 0;
  float scrolled = 0;
  int score = 0;
  int level = 0;
  std::vector<Crash> crashes;
  RunCounters counters;
  long long carsRefused = 0;
  int continuesUsed = 0;
  StopReason stopReason = StopReason::StepsDone;
  // Every controller event applied, from the script or the autopilot.
  std::vector<InputEvent> appliedInput;
  std::vector<Violation> violations;
};

// The steps between preparing a continue and resuming.
inline constexpr long long kContinueCountdownSteps = 270;

// True while the run stands still after a crash.
bool isStoppedAfterCrash(const DataManager& manager);

// Grants continues as the game does: prepared at the first step that finds the run
// stopped after a crash, resumed kContinueCountdownSteps (the countdown) later.
class ContinueGranter {
 public:
  explicit ContinueGranter(int continues) : continues_(continues) {}
  // Before the update of `step`.
  void beforeStep(DataManager& manager, long long step);
  int used() const { return used_; }
  // Stopped after a crash with no continue left: the run is over.
  bool isOver(const DataManager& manager) const {
    return isStoppedAfterCrash(manager) && used_ >= continues_;
  }

 private:
  int continues_;
  int used_ = 0;
  long long restartAt_ = -1;
};

RunResult runSimulation(const RunConfig& config);

std::string runResultToJson(const RunResult& result, const RunConfig& config);
