#pragma once
// The game's keys and game-controller buttons, as touches on its screens.
//
// On every screen with buttons one button is highlighted (the scene's
// MenuFocus): Tab and Down (the pad's, the stick's) move the highlight on,
// Shift+Tab and Up back, and Space, Return, keypad Enter and pad A press it as
// a tap would. On the game screen Left/A and Right/D (the D-pad, the left
// stick) hold the left and right steering controllers while a run takes
// steering, and move the highlight otherwise (title, pause, result); P,
// Escape, pad Start and pad B tap the pause button while it is shown and the
// resume button while paused; R taps the result screen's retry button. The
// autopilot presses the controllers at the same points.

#include <functional>
#include <optional>

#include "engine/input/KeyTouchTable.h"
#include "engine/math/Geometry.h"

namespace engine {
class Scene;
}

namespace GameControls {

// Inside the two controller areas (the lower half of the screen from each
// side edge to the far edge of that side's image), on the images.
engine::Vec2 leftControllerPoint(engine::Size winSize);
engine::Vec2 rightControllerPoint(engine::Size winSize);

// A tap on a button while it can be pressed, else nothing; the screen answers.
using ButtonTap = std::function<std::optional<engine::KeyTouch>()>;

// What the game screen tells its keys, each asked at the moment of the press.
struct GameScreen {
  // A run is driving and takes steering now (not paused, not over).
  std::function<bool()> canSteer;
  // The pause button, or the resume button while paused.
  ButtonTap pause;
  // The result screen's retry button.
  ButtonTap retry;
};

// `scene`'s highlight keys (Tab, Shift+Tab, Up, Down and the press keys).
void addHighlightKeys(engine::KeyTouchTable& keys, engine::Scene& scene);
// Left/A and Right/D (pad, stick) moving the highlight too, for screens where
// they neither steer nor page.
void addSideHighlightKeys(engine::KeyTouchTable& keys, engine::Scene& scene);

// The game screen's table for `scene`, the plain scene that holds it.
engine::KeyTouchTable table(engine::Scene& scene, GameScreen screen);

}  // namespace GameControls
