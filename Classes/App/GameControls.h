#pragma once
// The game's keys and game-controller buttons, as touches on its screen:
// Left/A and Right/D (the D-pad, the left stick) hold the left and right
// steering controllers, Space/Enter (pad A) tap the middle of the screen, and
// P/Escape (pad Start) tap the pause button while it is shown, the resume
// button while paused. The autopilot presses the controllers at the same
// points.

#include <functional>
#include <optional>

#include "engine/input/KeyTouchTable.h"
#include "engine/math/Geometry.h"

namespace GameControls {

// Inside the two controller areas (the lower half of the screen from each
// side edge to the far edge of that side's image), on the images.
engine::Vec2 leftControllerPoint(engine::Size winSize);
engine::Vec2 rightControllerPoint(engine::Size winSize);

// The pause or resume button's centre while one of them can be pressed, else
// nothing; the game screen answers it.
using PausePoint = std::function<std::optional<engine::Vec2>()>;

engine::KeyTouchTable table(engine::Size winSize, PausePoint pausePoint);

}  // namespace GameControls
