/*
 * Steers by simulating ahead: a plan spreads the positions the player can reach step by step,
 * drops those a car touches, and walks back from the best survivor to get the directions.
 * chooseDirection() hands these out one per step and calls plan() again once the plan has run out,
 * grown old or lost the player. The levels in reach_ must stay as the forward pass left them until
 * tracePath() has read them, and the car copies in lanes_ belong to one plan.
 */
#include "Game/Driver/SolverDriver.h"

#include <algorithm>
#include <cmath>

#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/DataHandler.h"
#include "Game/Model/GameTypes.h"
#include "engine/base/Log.h"

namespace {

// Backtracking tries these in order, so the path keeps still late and moves early.
constexpr int kBacktrackOrder[] = {PlayerLogic::kStraight, PlayerLogic::kLeft, PlayerLogic::kRight};
// Room for the cars of one lane on the road at once.
constexpr std::size_t kLaneCapacity = 64;

}  // namespace

// Both spans are rounded to whole steps and are at least one: with a dt of 1/60 the horizon is 120
// steps and a plan is followed for 20. reach_ has one set more than the horizon, since level 0
// holds the start.
SolverDriver::SolverDriver(float dt, float maxX)
    : dt_(dt),
      horizon_(std::max(1, static_cast<int>(std::lround(kHorizonSeconds / dt)))),
      replanSteps_(
          std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kReplanSeconds / dt)))),
      positions_(dt, maxX) {
  reach_.resize(static_cast<std::size_t>(horizon_) + 1);
  for (ReachSet& set : reach_) set.resize(positions_.size());
  lanes_.resize(kLanes.size());
  for (auto& lane : lanes_) lane.reserve(kLaneCapacity);
  directions_.reserve(reach_.size());
  path_.reserve(reach_.size());
}

void SolverDriver::loadCars(const DataManager& manager) {
  std::size_t index = 0;
  for (const auto& [lane, cars] : manager.getObjects()->cars) {
    if (index >= lanes_.size()) break;
    auto& predicted = lanes_[index++];
    predicted.clear();
    for (const auto& [slot, car] : cars) predicted.push_back(car);
  }
}

void SolverDriver::cutByCars(ReachSet& reach, const PlayerData& player) const {
  for (const auto& lane : lanes_)
    for (const CarData& car : lane) {
      // Twice the clearance, because it is kept on both sides: 5 units turn a 40 by 80 car into 50
      // by 90.
      const engine::Size size(car.size.width + 2 * clearance_, car.size.height + 2 * clearance_);
      const auto range = positions_.touched(car.position, size, player);
      reach.erase(range.first, range.last);
    }
}

// The car walk of the run controller on the predicted copies: back to front in
// each lane, a car behind another resolving their contact, one that ran into a
// barricade gone.
void SolverDriver::moveCars() {
  for (auto& lane : lanes_) {
    std::size_t i = 0;
    while (i < lane.size()) {
      CarData& car = lane[i];
      if (i + 1 == lane.size()) {
        if (car.speed != 0) DataHandler::moveCar(car, dt_);
        break;
      }
      // The car ahead has not moved yet in this step, as the walk goes upwards. After an erase the
      // next car has slid into slot i, so i must stay where it is.
      if (car.speed != 0 && !DataHandler::moveCar(car, lane[i + 1], dt_)) {
        lane.erase(lane.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
  }
}

// The middle of the longest run of neighbouring positions.
std::size_t SolverDriver::chooseTarget(const ReachSet& reach) const {
  // For the positions 2, 3, 4, 5 and 9 the longest run has length 4 and the answer is 2 + 3 / 2 =
  // 3. Runs of equal length keep the first one.
  std::size_t best = 0;
  std::size_t bestLength = 0;
  std::size_t runStart = 0;
  std::size_t previous = 0;
  bool inRun = false;
  auto close = [&](std::size_t end) {
    if (inRun && end - runStart > bestLength) {
      bestLength = end - runStart;
      best = runStart + (end - runStart - 1) / 2;
    }
  };
  reach.forEach([&](std::size_t index) {
    if (!inRun || index != previous + 1) {
      close(previous + 1);
      runStart = index;
      inRun = true;
    }
    previous = index;
  });
  // The last run has no gap after it to close it.
  close(previous + 1);
  return best;
}

void SolverDriver::tracePath(std::size_t target, int level) {
  directions_.assign(static_cast<std::size_t>(level), PlayerLogic::kStraight);
  path_.assign(static_cast<std::size_t>(level), target);
  std::size_t at = target;
  for (int k = level; k > 0; --k) {
    // Slot k - 1 holds step k: the direction taken from level k - 1 and the position it ends on.
    const ReachSet& before = reach_[static_cast<std::size_t>(k - 1)];
    const auto slot = static_cast<std::size_t>(k - 1);
    path_[slot] = at;
    bool found = false;
    for (const int candidate : kBacktrackOrder) {
      const auto [first, last] = positions_.previous(at, candidate);
      for (const std::uint32_t* p = first; p != last && !found; ++p)
        if (before.contains(*p)) {
          at = *p;
          directions_[slot] = candidate;
          found = true;
        }
      if (found) break;
    }
    // advance() filled this level from the one before and the cars have since only removed
    // members, so a predecessor must exist.
    ENGINE_ASSERT(found, "a reachable position without a way in");
  }
}

// The floats are compared exactly, which works because the positions come from the game's own
// step. A player moved in some other way fails the test and gets a new plan.
bool SolverDriver::planStillHolds(const DataManager& manager) const {
  if (planStep_ >= directions_.size() || planStep_ >= replanSteps_) return false;
  // The player stands where the plan put it.
  return planStep_ == 0 || positions_.at(path_[planStep_ - 1]) == manager.getPlayer()->position.x;
}

int SolverDriver::chooseDirection(const DataManager& manager) {
  if (positions_.size() == 0) return PlayerLogic::kStraight;  // steps too short to track
  // The scrolled distance serves as the clock: unchanged, it means no step has passed, and
  // planStep_ must not advance twice.
  if (manager.getScrolled() == decidedAt_) return decision_;
  decidedAt_ = manager.getScrolled();
  if (!planStillHolds(manager)) {
    const float x = manager.getPlayer()->position.x;
    const auto start = positions_.find(x);
    plan(manager, start ? *start : positions_.nearest(x));
  }
  // With no plan, as when even the first step is hit everywhere, the driver goes straight and
  // plans again at the next step.
  decision_ = planStep_ < directions_.size() ? directions_[planStep_++] : PlayerLogic::kStraight;
  return decision_;
}

void SolverDriver::plan(const DataManager& manager, std::size_t start) {
  ++plans_;
  planStep_ = 0;
  loadCars(manager);
  reach_[0].clear();
  reach_[0].insert(start);
  // One straight-driving copy stands for every reachable position, since sideways movement lives
  // in the reach sets.
  PlayerData player = *manager.getPlayer();
  PlayerLogic::updatePlayerDirection(player, PlayerLogic::kStraight);
  int level = 0;
  for (int k = 1; k <= horizon_; ++k) {
    ReachSet& reach = reach_[static_cast<std::size_t>(k)];
    reach.advance(reach_[static_cast<std::size_t>(k - 1)], positions_);
    // The player's rear where this step's contact test sees it; x does not matter.
    PlayerLogic::updatePlayerWithoutCollision(player, dt_, 0);
    // The cars are tested where they stood before this step's move, so moveCars() has to come
    // after the cut.
    cutByCars(reach, player);
    if (reach.empty()) break;
    level = k;
    moveCars();
  }
  survived_ = level;
  directions_.clear();
  if (level > 0) tracePath(chooseTarget(reach_[static_cast<std::size_t>(level)]), level);
}
