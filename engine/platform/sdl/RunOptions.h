#pragma once
// How the desktop build runs: in a window, or headless (an offscreen window of
// a given size, a fixed number of frames on a virtual clock, the last one
// captured to a file, or a script of touches, keys and captures).
//   [--fullscreen] [--size WxH] [--stats] [--headless --frames N --screenshot FILE]
//   --frame-times FILE (either way): each frame's main-thread and wall time
//   --gles (either way): an OpenGL ES 3.0 context, as a phone has
//   --blocks auto|s3tc|etc2|pixels: which block files pictures are drawn from

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/ContextChoice.h"
#include "engine/platform/sdl/RunScript.h"
#include "engine/platform/sdl/WindowLimits.h"
#include "engine/render/BlockChoice.h"

namespace engine::sdl {

struct RunOptions {
  bool headless = false;
  bool fullscreen = false;
  // Headless: frames go to the renderer that draws nothing (a long run stays
  // quick, and sanitizers see no driver); nothing can be captured.
  bool nullRenderer = false;
  bool stats = false;  // the frame-rate display on from the start (F3 switches it)
  // The window's class (X11) or application id (Wayland), which desktops
  // group windows and find their launcher by; "" leaves SDL's (the program's).
  std::string windowClass;
  int frames = 1;
  std::string screenshot;  // headless only; empty: nothing is written (never given empty)
  std::string frameTimes;  // empty: not recorded
  // Headless: the frames last the wall times of this --frame-times file
  // (FramePace) rather than one interval each; empty: one interval each.
  std::string framePace;
  int width = kDefaultFrameWidth;
  int height = kDefaultFrameHeight;
  // The smallest the window may be made (the application's limits).
  int minWidth = 1;
  int minHeight = 1;
  // What the window's context is (--gles) and what the renderer the caller
  // makes draws pictures from (--blocks); the environment's choice by default.
  GlApi context = glApiFromEnvironment();
  BlockChoice blocks = blockChoiceFromEnvironment();
  // Headless only: steps of a scripted run instead of a number of frames;
  // the run ends at its quit step, else after its last step's frame.
  std::optional<std::vector<ScriptStep>> script;
  // A switch step of the script.
  std::function<void(std::string_view name, bool on)> onSwitch;
  // Before each frame, with the run's seconds (runSeconds()).
  std::function<void(double seconds)> beforeFrame;
  // Asked before each frame of a window or a headless run of frames: true
  // makes it the last (a headless run's screenshot is taken of it).
  std::function<bool()> finished;
  // Once, when the last frame has been drawn and before the run waits for its
  // captures to be written: what the game needs no longer (its sound) can
  // close meanwhile.
  std::function<void()> loopEnded;
};

// Exit codes of a run, one per kind of failure.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;        // the game could not start or run
inline constexpr int kExitBadArguments = 2;  // wrong options, a screenshot that cannot go there
inline constexpr int kExitOutputLost =
    3;  // an output was not written in full (full disk, size limit)

// Why a screenshot cannot be written to `path`, "" when it can be tried: a name
// that is not .png or .jpg, a path that is a folder, a folder that is missing
// or cannot be written into (with the system's reason).
std::string screenshotPathProblem(const std::string& path);

struct ParsedOptions {
  std::optional<RunOptions> options;  // empty when the arguments are wrong
  std::string error;                  // why
};

// `arguments` without the program name; `limits` are the application's.
ParsedOptions parseRunOptions(const std::vector<std::string>& arguments,
                              const WindowLimits& limits);

}  // namespace engine::sdl
