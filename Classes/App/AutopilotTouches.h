#pragma once
// The autopilot of scripted runs: before each frame it asks a policy where to
// steer (the solver driver unless told otherwise) and holds the steering
// controllers the way a player's fingers would, at the controllers' own
// points, through the touch input. It touches nothing while no run is
// driving, so titles, pauses and results are left to the script; under a
// pause its fingers stay where they are.

#include <functional>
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

  // The steering direction for the coming step (PlayerLogic's numbering).
  using Policy = std::function<int(const DataManager&)>;
  // The dodge driver on the game's road, for a policy of its own.
  static Policy dodgePolicy();

  // With the solver driver, made anew for each run.
  AutopilotTouches() = default;
  explicit AutopilotTouches(Policy policy) : policy_(std::move(policy)) {}
  AutopilotTouches(const AutopilotTouches&) = delete;
  AutopilotTouches& operator=(const AutopilotTouches&) = delete;

  void beforeFrame();
  // Lifts its fingers (before the touch input and the director go).
  void release();

 private:
  int chooseDirection(const DataManager& manager);
  void hold(bool left, bool right, const DataManager* manager);

  Policy policy_;
  const DataManager* manager_ = nullptr;
  std::unique_ptr<SolverDriver> solver_;
  bool left_ = false;
  bool right_ = false;
};

// The run controller of the game screen that is running, or none.
DataManager* runningGameManager();
