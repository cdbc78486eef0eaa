#pragma once
// A simple driver: each step it picks the lane whose nearest car ahead will be
// reached last and presses the two controllers to slide there. It draws no
// random numbers, so a run with it replays from its seed alone.

#include <vector>

#include "InputScript.h"

class DataManager;

class DodgeAutopilot {
 public:
  // `laneWidth` is a quarter of the road's width.
  explicit DodgeAutopilot(float laneWidth) : laneWidth_(laneWidth) {}

  // Appends the controller events to apply before this step's update.
  void decide(const DataManager& manager, std::vector<ControllerEvent>& events);

 private:
  float laneCentre(int lane) const;
  // Seconds until the player reaches the nearest car of `lane` still ahead of it.
  float timeToTraffic(const DataManager& manager, int lane) const;
  int chooseLane(const DataManager& manager);

  float laneWidth_;
  int targetLane_ = 0;  // none yet
};
