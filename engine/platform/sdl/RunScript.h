#pragma once
// A scripted headless run: one JSON object a line, {"at": SECONDS, ...} with
// exactly one verb:
//   "tap": [x, y]                        a touch that begins and ends there
//   "down"/"move"/"up": [x, y], "id": N  a touch held and moved
//   "key": NAME                          pressed and released
//   "keyDown": NAME, "keyUp": NAME       SDL's key names or the pad inputs
//   "screenshot": FILE                   the frame drawn at that time
//   "size": [w, h]                       the window resized to w x h pixels
//   "background": true, "foreground": true
//   "quit": true                         the run ends there
//   "<switch>": true|false               a switch the application names
// `at` counts seconds of the run's clock from the first frame and never
// decreases from line to line; points are in design units, origin bottom left.
// Blank lines are skipped.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/platform/sdl/WindowLimits.h"

namespace engine::sdl {

struct ScriptStep {
  enum class Verb {
    Tap,
    Down,
    Move,
    Up,
    Key,
    KeyDown,
    KeyUp,
    Screenshot,
    Size,
    Background,
    Foreground,
    Switch,
    Quit
  };
  double at = 0;
  Verb verb = Verb::Quit;
  Vec2 point;     // the touch verbs
  int id = 0;     // down, move, up
  int width = 0;  // size, in window pixels
  int height = 0;
  std::string name;  // the key, the screenshot's file, or the switch
  bool on = false;   // the switch's value
  int line = 0;      // where it is written, for messages
};

struct ParsedScript {
  std::optional<std::vector<ScriptStep>> steps;  // empty when a line is wrong
  std::string error;                             // "line N: what is wrong"
};

// `switches` are the names the application answers (parsed as switch verbs);
// a size step is held to `limits` as --size is.
ParsedScript parseRunScript(const std::string& text, const std::vector<std::string>& switches,
                            const WindowLimits& limits);

// The widest and the tallest the window is in a run of `steps` that starts at
// `width` x `height`.
Size largestWindow(const std::vector<ScriptStep>& steps, int width, int height);

}  // namespace engine::sdl
