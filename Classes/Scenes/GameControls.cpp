#include "Scenes/GameControls.h"

#include "engine/nodes/MenuFocus.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace GameControls {
namespace {

using engine::KeyTouch;
using engine::KeyTouchTable;

// The controller images stand 87 units in from the side edges, their feet 40
// above the bottom; 20 higher is on the image and well inside the area.
constexpr float kControllerInset = 87;
constexpr float kControllerHeight = 60;

KeyTouchTable::Command previousOf(engine::Scene& scene) {
  return [&scene] { engine::MenuFocus::of(scene).previous(); };
}

KeyTouchTable::Command nextOf(engine::Scene& scene) {
  return [&scene] { engine::MenuFocus::of(scene).next(); };
}

// A hold of the controller at `point` (for the window as it is now) while a
// run takes steering.
KeyTouchTable::Resolver steering(std::function<bool()> canSteer,
                                 engine::Vec2 (*point)(engine::Size)) {
  return [canSteer = std::move(canSteer), point]() -> std::optional<KeyTouch> {
    if (!canSteer || !canSteer()) return std::nullopt;
    return KeyTouch::hold(point(engine::Director::getInstance().getVisibleSize()));
  };
}

}  // namespace

engine::Vec2 leftControllerPoint(engine::Size) {
  return {kControllerInset, kControllerHeight};
}

engine::Vec2 rightControllerPoint(engine::Size winSize) {
  return {winSize.width - kControllerInset, kControllerHeight};
}

void addHighlightKeys(KeyTouchTable& keys, engine::Scene& scene) {
  keys.addCommand({"Tab", "Down", "Pad Down", "Pad Stick Down"}, nextOf(scene));
  keys.addCommand({engine::kShiftTab, "Up", "Pad Up", "Pad Stick Up"}, previousOf(scene));
  keys.add({"Space", "Return", "Keypad Enter", "Pad A"},
           [&scene] { return engine::MenuFocus::of(scene).press(); });
}

void addSideHighlightKeys(KeyTouchTable& keys, engine::Scene& scene) {
  keys.addCommand({"Left", "A", "Pad Left", "Pad Stick Left"}, previousOf(scene));
  keys.addCommand({"Right", "D", "Pad Right", "Pad Stick Right"}, nextOf(scene));
}

KeyTouchTable table(engine::Scene& scene, GameScreen screen) {
  KeyTouchTable keys;
  addHighlightKeys(keys, scene);
  keys.add({"Left", "A", "Pad Left", "Pad Stick Left"},
           steering(screen.canSteer, &leftControllerPoint), previousOf(scene));
  keys.add({"Right", "D", "Pad Right", "Pad Stick Right"},
           steering(screen.canSteer, &rightControllerPoint), nextOf(scene));
  keys.add({"P", "Escape", "Pad Start", "Pad B"}, std::move(screen.pause));
  keys.add({"R"}, std::move(screen.retry));
  return keys;
}

}  // namespace GameControls
