#pragma once
// A simple driver: each step it picks the lane whose nearest car ahead will be
// reached last and steers there. It draws no random numbers, so a run with it
// replays from its seed alone.

class DataManager;

class DodgeDriver {
 public:
  // `laneWidth` is a quarter of the road's width.
  explicit DodgeDriver(float laneWidth) : laneWidth_(laneWidth) {}

  // The steering direction for the coming step (PlayerLogic's numbering).
  int chooseDirection(const DataManager& manager);

 private:
  float laneCentre(int lane) const;
  // Seconds until the player reaches the nearest car of `lane` still ahead of it.
  float timeToTraffic(const DataManager& manager, int lane) const;
  int chooseLane(const DataManager& manager);

  float laneWidth_;
  int targetLane_ = 0;  // none yet
};
