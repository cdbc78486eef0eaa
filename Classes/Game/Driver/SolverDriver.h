#pragma once
// An autopilot that steers by what a player could see: the cars on the road now,
// moved on by the car rules (never a car that is not spawned yet), and every
// position the player can reach step by step without touching one. It heads for
// a position from which the player survives the longest, and among those for the
// middle of the widest free stretch, so that the traffic still to come finds it
// with room on both sides. It draws no random numbers.
//
// Within two seconds nothing it does not know can matter: a row is spawned 3000
// units ahead, and neither its cars nor a car they slow down or destroy can come
// within reach of the player that soon (cars drive slower than the player). Cars
// removed behind the player are too far back to touch anything near it again. So
// a plan over that horizon stays exact; it is renewed a few times a second to
// look further ahead.

#include <cstddef>
#include <vector>

#include "Game/Driver/LateralPositions.h"
#include "Game/Model/CarData.h"

class DataManager;

class SolverDriver {
 public:
  // Enough to cross the road almost twice.
  static constexpr float kHorizonSeconds = 2;
  // A plan is followed for this long before the next.
  static constexpr float kReplanSeconds = 1.0f / 3;

  SolverDriver(float dt, float maxX);

  // The steering direction for the coming step (PlayerLogic's numbering). Asked
  // again before the run has stepped, it answers the same. A player standing
  // where the game's steps of `dt` cannot take it (steps of another length) is
  // taken to stand at the nearest position they can reach: the driver is then
  // no longer exact, only close.
  int chooseDirection(const DataManager& manager);

  // Steps ahead the last plan saw the player survive (the horizon at most).
  int lastSurvivedSteps() const { return survived_; }
  // How many decisions made a new plan.
  long long plans() const { return plans_; }
  // The next decision plans afresh.
  void forgetPlan() { directions_.clear(); }
  // Room kept around every car, in world units (0: the contact test's own).
  void setClearance(float units) { clearance_ = units; }

 private:
  bool planStillHolds(const DataManager& manager) const;
  void plan(const DataManager& manager, std::size_t start);
  void loadCars(const DataManager& manager);
  void cutByCars(ReachSet& reach, const PlayerData& player) const;
  void moveCars();
  std::size_t chooseTarget(const ReachSet& reach) const;
  void tracePath(std::size_t target, int level);

  float dt_;
  int horizon_;
  std::size_t replanSteps_;
  LateralPositions positions_;
  std::vector<ReachSet> reach_;
  std::vector<std::vector<CarData>> lanes_;
  int survived_ = 0;
  long long plans_ = 0;
  // The plan: the direction of each coming step and the position it leads to.
  std::vector<int> directions_;
  std::vector<std::size_t> path_;
  std::size_t planStep_ = 0;
  float decidedAt_ = -1;  // the run's scrolled at the last decision
  int decision_ = 0;
  float clearance_ = 0;
};
