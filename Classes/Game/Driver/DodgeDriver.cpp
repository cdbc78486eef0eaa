#include "Game/Driver/DodgeDriver.h"

#include <algorithm>
#include <cmath>

#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/GameTypes.h"

namespace {

// Beyond this the road counts as free.
constexpr float kHorizonSeconds = 3;
// A lane must promise this much more time before the driver changes its mind.
constexpr float kSwitchMargin = 0.25f;
// Within this of the lane centre the driver goes straight: one step of steering.
constexpr float kCentreTolerance = PlayerLogic::kSteeringSpeed / 90;

}  // namespace

float DodgeDriver::laneCentre(int lane) const {
  const float side = lane > 0 ? 1.0f : -1.0f;
  return (static_cast<float>(std::abs(lane)) - 0.5f) * laneWidth_ * side;
}

float DodgeDriver::timeToTraffic(const DataManager& manager, int lane) const {
  const PlayerData& player = *manager.getPlayer();
  const float front = player.position.y + player.size.height;
  float soonest = kHorizonSeconds;
  for (const auto& [slot, car] : manager.getObjects()->cars.at(lane)) {
    const float carFront = car.position.y + car.size.height / 2;
    if (carFront < player.position.y) continue;  // already passed
    const float gap = std::max(0.0f, car.position.y - car.size.height / 2 - front);
    const float closing = std::max(1.0f, player.velocity.y - car.speed);
    soonest = std::min(soonest, gap / closing);
  }
  return soonest;
}

int DodgeDriver::chooseLane(const DataManager& manager) {
  const float x = manager.getPlayer()->position.x;
  int best = targetLane_;
  float bestScore = -1;
  float targetScore = -1;
  for (int lane : kLanes) {
    const float travel = std::fabs(laneCentre(lane) - x) / PlayerLogic::kSteeringSpeed;
    const float time = timeToTraffic(manager, lane);
    // A lane that cannot be reached before its traffic is no refuge.
    const float score = time > travel ? time - 0.1f * travel : time - kHorizonSeconds;
    if (lane == targetLane_) targetScore = score;
    if (score > bestScore) {
      bestScore = score;
      best = lane;
    }
  }
  if (targetLane_ == 0 || bestScore > targetScore + kSwitchMargin) targetLane_ = best;
  return targetLane_;
}

int DodgeDriver::chooseDirection(const DataManager& manager) {
  const float offset = laneCentre(chooseLane(manager)) - manager.getPlayer()->position.x;
  if (offset < -kCentreTolerance) return PlayerLogic::kLeft;
  if (offset > kCentreTolerance) return PlayerLogic::kRight;
  return PlayerLogic::kStraight;
}
