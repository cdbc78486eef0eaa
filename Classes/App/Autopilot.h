#pragma once
// Steers the running game through the touches a player makes: it holds the
// left and right controllers at GameControls' points, with touch ids of its
// own, as a policy decides each frame. It acts only while the controllers
// answer (a run started, not paused, not over); otherwise it lets go.

#include <array>
#include <functional>

#include "engine/math/Geometry.h"

class DataManager;
class GameLayer;

class Autopilot {
 public:
  // The steering direction for the coming step, in PlayerLogic's numbering.
  using Policy = std::function<int(const DataManager&)>;

  static constexpr int kLeftTouchId = 201;
  static constexpr int kRightTouchId = 202;

  // The dodge driver on the game's road.
  static Policy dodgePolicy();

  explicit Autopilot(Policy policy) : policy_(std::move(policy)) {}

  // Off lets go of what it holds at the next step.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // Before each frame: presses and releases for the running game scene.
  void step();

 private:
  // The game layer whose controllers may be pressed now, or none.
  static GameLayer* steerableGame();
  void setHeld(int index, bool held, bool pressedInGame);

  Policy policy_;
  bool enabled_ = false;
  std::array<bool, 2> held_{};
  std::array<engine::Vec2, 2> heldAt_{};
};
