#pragma once
// How the desktop build runs: in a window, or headless (an offscreen window of
// a given size, a fixed number of frames on a virtual clock, the last one
// captured to a file, or a script of touches, keys and captures).
//   --headless --frames N --screenshot FILE [--size WxH]
//   --frame-times FILE (either way): each frame's main-thread and wall time

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/RunScript.h"

namespace engine::sdl {

struct RunOptions {
  bool headless = false;
  int frames = 1;
  std::string screenshot;  // headless only; empty: nothing is written
  std::string frameTimes;  // empty: not recorded
  int width = 960;
  int height = 640;
  // Headless only: steps of a scripted run instead of a number of frames;
  // the run ends at its quit step, else after its last step's frame.
  std::optional<std::vector<ScriptStep>> script;
  // A switch step of the script.
  std::function<void(std::string_view name, bool on)> onSwitch;
  // Before each frame, with the run's seconds (runSeconds()).
  std::function<void(double seconds)> beforeFrame;
};

struct ParsedOptions {
  std::optional<RunOptions> options;  // empty when the arguments are wrong
  std::string error;                  // why
};

// `arguments` without the program name.
ParsedOptions parseRunOptions(const std::vector<std::string>& arguments);

}  // namespace engine::sdl
