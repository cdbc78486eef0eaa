#include "App/GameControls.h"

namespace GameControls {
namespace {

// The controller images stand 87 units in from the side edges, their feet 40
// above the bottom; 20 higher is on the image and well inside the area.
constexpr float kControllerInset = 87;
constexpr float kControllerHeight = 60;

}  // namespace

engine::Vec2 leftControllerPoint(engine::Size) {
  return {kControllerInset, kControllerHeight};
}

engine::Vec2 rightControllerPoint(engine::Size winSize) {
  return {winSize.width - kControllerInset, kControllerHeight};
}

engine::KeyTouchTable table(engine::Size winSize, PausePoint pausePoint) {
  using engine::KeyTouch;
  engine::KeyTouchTable keys;
  keys.add({"Left", "A", "Pad Left", "Pad Stick Left"},
           KeyTouch::hold(leftControllerPoint(winSize)));
  keys.add({"Right", "D", "Pad Right", "Pad Stick Right"},
           KeyTouch::hold(rightControllerPoint(winSize)));
  keys.add({"Space", "Return", "Keypad Enter", "Pad A"},
           KeyTouch::tap({winSize.width / 2, winSize.height / 2}));
  keys.add({"P", "Escape", "Pad Start"}, [pausePoint]() -> std::optional<KeyTouch> {
    const std::optional<engine::Vec2> at = pausePoint ? pausePoint() : std::nullopt;
    if (!at) return std::nullopt;
    return KeyTouch::tap(*at);
  });
  return keys;
}

}  // namespace GameControls
