#pragma once
// The autopilot of scripted runs: before each frame it asks a policy where to
// steer (the solver driver unless told otherwise) and holds the steering
// controllers the way a player's fingers would, at the controllers' own
// points, through the touch input. It touches nothing while no run is
// driving, so titles, pauses and results are left to the script; under a
// pause its fingers stay where they are.
//
// The solver plans steps of 1/90 s, exactly the run's in a headless run. A
// window's frames vary, and after a slow one the run's step is longer: the
// player then moves farther between two contact tests, and a path that grazes
// a car at steps of 1/90 s runs into it. So the plan is made afresh after a
// step of another length, and around every car it keeps room for what the
// longest recent step (forgotten by a hundredth a step) adds to the player's
// way: none while every step is 1/90 s, so a headless run stays exact.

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
  // Of the player's forward way in the longest recent step beyond a game
  // step, the room kept around every car (measured on recorded windowed
  // frame times: half fails one seed in eight, all of it crowds the road).
  static constexpr float kClearanceShare = 0.75f;
  // How much of the longest step is forgotten at each step.
  static constexpr float kLongestStepDecay = 0.99f;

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
  // Where to steer for the coming step of a run whose last step took
  // `lastStepSeconds` (0 before the first).
  int chooseDirection(const DataManager& manager, float lastStepSeconds);
  // Lifts its fingers (before the touch input and the director go).
  void release();

 private:
  void hold(bool left, bool right, const DataManager* manager);

  Policy policy_;
  const DataManager* manager_ = nullptr;
  std::unique_ptr<SolverDriver> solver_;
  float longestStep_ = 0;    // recent, in seconds
  float lastScrolled_ = -1;  // at the last step seen
  bool left_ = false;
  bool right_ = false;
};

// The run controller of the game screen that is running, or none.
DataManager* runningGameManager();
