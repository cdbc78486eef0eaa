#pragma once
// How the desktop build runs: in a window, or headless (an offscreen window of
// a given size, a fixed number of frames on a virtual clock, the last one
// captured to a file).
//   --headless --frames N --screenshot FILE [--size WxH]
//   --frame-times FILE (either way): each frame's main-thread and wall time

#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

struct RunOptions {
  bool headless = false;
  int frames = 1;
  std::string screenshot;  // headless only; empty: nothing is written
  std::string frameTimes;  // empty: not recorded
  int width = 960;
  int height = 640;
};

struct ParsedOptions {
  std::optional<RunOptions> options;  // empty when the arguments are wrong
  std::string error;                  // why
};

// `arguments` without the program name.
ParsedOptions parseRunOptions(const std::vector<std::string>& arguments);

}  // namespace engine::sdl
