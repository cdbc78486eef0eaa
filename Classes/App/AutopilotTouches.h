#pragma once
// The autopilot of scripted runs: before each frame it asks the solver driver
// where to steer and holds the steering controllers the way a player's fingers
// would, at the controllers' own points, through the touch input. It touches
// nothing while no run is driving, so titles, pauses and results are left to
// the script.

#include <memory>

#include "Game/Driver/SolverDriver.h"
#include "engine/math/Geometry.h"

class DataManager;

class AutopilotTouches {
 public:
  // Finger ids of its own, clear of the mouse, fingers and keys.
  static constexpr int kLeftTouchId = 111;
  static constexpr int kRightTouchId = 112;
  // The game's step.
  static constexpr float kStep = 1.0f / 90.0f;

  AutopilotTouches() = default;
  AutopilotTouches(const AutopilotTouches&) = delete;
  AutopilotTouches& operator=(const AutopilotTouches&) = delete;

  void beforeFrame();
  // Lifts its fingers (before the touch input and the director go).
  void release();

 private:
  void hold(bool left, bool right);

  const DataManager* manager_ = nullptr;
  std::unique_ptr<SolverDriver> solver_;
  bool left_ = false;
  bool right_ = false;
};

// The run controller of the game screen that is running, or none.
DataManager* runningGameManager();
