#pragma once
// The options for checking the game from a shell or a test:
//   --script FILE      a scripted headless run (touches, keys, captures)
//   --data-dir DIR     the writable directory of the run, native side and host
//   --autopilot        the autopilot steers from the start
//   --progress         the saved progress as JSON on the last line at exit
//   --log FILE         the game's log lines with the run's time in front
// (--video-seconds S is the launcher's: its simulated video's length.)

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/sdl/RunOptions.h"

struct ScriptedRunOptions {
  std::string scriptFile;
  std::string dataDir;
  std::string logFile;
  std::string soakSamples;  // --soak-samples FILE: one JSON line every game minute
  bool autopilot = false;
  bool progress = false;
};

// The script's switch verbs the game answers.
inline const std::vector<std::string> kScriptSwitches = {"autopilot"};

// Takes `arguments[i]` (and its value, moving `i` on) when it is one of these
// options; false when it is not. `error` says what is wrong with one that is.
bool takeScriptedRunOption(const std::vector<std::string>& arguments, std::size_t& i,
                           ScriptedRunOptions& options, std::string& error);

// Once every option is read: relative paths are taken from `workingDir` (when
// given), the script is read and checked into `run.script`. False, and
// `error` says why ("script FILE: line N: ..."), when it cannot be used.
bool finishScriptedRunOptions(ScriptedRunOptions& options, const std::string& workingDir,
                              engine::sdl::RunOptions& run, std::string& error);

// What a script's lines hold, for the end of the usage text.
const char* scriptedRunUsage();
