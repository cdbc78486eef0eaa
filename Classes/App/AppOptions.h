#pragma once
// The desktop game's command line as the launcher passes it on: the
// launcher's own options (it has acted on them already), where the assets
// and the caller's working directory are, the seed of the run's random
// source when one is given, and how to run (window or headless).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/GameWindow.h"
#include "App/ScriptedRunOptions.h"
#include "engine/platform/sdl/RunOptions.h"

struct AppOptions {
  bool help = false;
  bool verbose = false;  // --verbose: every log line on the terminal too
  bool sound = true;     // --no-sound: no sound output at all
  std::string assets;    // --assets DIR; "" finds them beside the library
  // --seed S fixes the road and traffic; without it each launch draws them
  // from the system's unpredictable generator.
  std::optional<std::uint64_t> seed;
  std::string replay;        // --replay best|last|FILE: a recorded run played again
  std::string language;      // --language ja|en; "" follows the system's
  bool framesGiven = false;  // --frames N was given (a headless replay ends by itself)
  // --leaderboard URL|off: the leaderboard server, kept as a setting ("off"
  // forgets it); --player-name NAME, kept too; --daily: the day's road.
  std::optional<std::string> leaderboard;
  std::optional<std::string> playerName;
  bool daily = false;
  engine::sdl::RunOptions run;
  ScriptedRunOptions scripted;
};

struct ParsedAppOptions {
  std::optional<AppOptions> options;  // empty when the arguments are wrong
  std::string error;                  // why
};

// `arguments` without the program name. A relative --screenshot is taken
// from --working-dir when it is given (the launcher passes the caller's).
ParsedAppOptions parseAppOptions(const std::vector<std::string>& arguments);

// The options of the native side, one a line.
const char* appUsage();
