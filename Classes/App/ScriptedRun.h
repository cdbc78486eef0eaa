#pragma once
// What the options for checking the game from a shell do around one run: the
// writable directory, the log file with the run's time in front of each line,
// the autopilot switch, the host's video on the run's clock when headless, and
// the saved progress printed at the end.

#include <string>

#include "App/AutopilotTouches.h"
#include "App/ScriptedRunOptions.h"
#include "App/SoakSampler.h"
#include "engine/base/LineFile.h"
#include "engine/base/LogRouter.h"
#include "engine/platform/sdl/RunOptions.h"

class ScriptedRun {
 public:
  ScriptedRun() = default;
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // Before launch: sets the writable directory and opens the log, and gives
  // `run` its switch and frame hooks. False, and `error` says why, when the
  // directory or the log file cannot be used.
  // The log file is one more destination of `router`.
  bool begin(const ScriptedRunOptions& options, engine::sdl::RunOptions& run,
             engine::LogRouter& router, std::string& error);
  // After the run: the log goes back to where it went, and with --progress
  // the saved progress is printed. False, and `error` names the output and
  // why, when one of them (the log, the soak samples, the progress) did not
  // get everything written to it.
  bool end(std::string& error);

 private:
  void beforeFrame(double seconds);

  ScriptedRunOptions options_;
  bool headless_ = false;
  engine::LineFile log_;
  engine::LogRouter* router_ = nullptr;
  int logDestination_ = 0;
  bool autopilot_ = false;
  AutopilotTouches autopilotTouches_;
  SoakSampler sampler_;
};

// The saved progress as one JSON object: every key under its stored name, and
// "heldInMemory", the names of those whose value could not be saved.
std::string savedProgressJson();
