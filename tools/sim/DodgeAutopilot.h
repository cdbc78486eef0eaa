#pragma once
// The dodge driver as controller presses and releases for the simulation: each
// step it steers toward the lane whose nearest car ahead will be reached last.
// It draws no random numbers, so a run with it replays from its seed alone.

#include <vector>

#include "Game/Driver/DodgeDriver.h"
#include "InputScript.h"

class DataManager;

class DodgeAutopilot {
 public:
  // `laneWidth` is a quarter of the road's width.
  explicit DodgeAutopilot(float laneWidth) : driver_(laneWidth) {}

  // Appends the controller events to apply before this step's update.
  void decide(const DataManager& manager, std::vector<ControllerEvent>& events);

 private:
  DodgeDriver driver_;
};
