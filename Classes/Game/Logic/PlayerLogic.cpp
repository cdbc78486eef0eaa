/*
 * Advances the player by one time step in each phase of a run: driving, thrown up, braking. Each
 * step function moves the position with the current velocity first and returns true when its phase
 * meets its limit. The throw's upward speed is prepared at the start and again on restart, because
 * the flight uses it up.
 */
#include "Game/Logic/PlayerLogic.h"

#include "Game/Logic/GravityLogic.h"

bool PlayerLogic::initPlayer(PlayerData& player) {
  player.velocity = {0, kForwardSpeed};
  player.position = {0, 0};
  player.size = {kWidth, kLength};
  player.z = 0;
  player.velocityZ =
      GravityLogic::calcInitVelocityFromHeightAndDuration(kThrowHeight, kThrowDuration);
  player.gravityZ =
      GravityLogic::calcGravityAccelFromHeightAndDuration(kThrowHeight, kThrowDuration);
  return true;
}

void PlayerLogic::initPlayerPositionX(PlayerData& player) {
  player.position.x = 0;
}

void PlayerLogic::updatePlayerDirection(PlayerData& player, int direction) {
  switch (direction) {
    case kLeft:
      player.velocity.x = -kSteeringSpeed;
      break;
    case kRight:
      player.velocity.x = kSteeringSpeed;
      break;
    case kStraight:
      player.velocity.x = 0;
      break;
    default:
      break;
  }
}

bool PlayerLogic::updatePlayerWithoutCollision(PlayerData& player, float dt, float maxX) {
  player.position += player.velocity * dt;
  // Clamps only while steering outward. At x 49 with limit 50, a step of 0.016 seconds adds 2.72,
  // so x is set back to 50 and the result is true.
  if (player.velocity.x < 0 && player.position.x < -maxX) {
    player.position.x = -maxX;
    return true;
  }
  if (player.velocity.x > 0 && player.position.x > maxX) {
    player.position.x = maxX;
    return true;
  }
  return false;
}

void PlayerLogic::copyPlayer(const PlayerData& source, PlayerData& target) {
  target = source;
}

bool PlayerLogic::updatePlayerInDeadMovieBlow(PlayerData& player, float dt) {
  player.position += player.velocity * dt;
  // Height first, with the speed of the previous step, so the first step always rises.
  player.z += player.velocityZ * dt;
  player.velocityZ += player.gravityZ * dt;
  // Landing resets the height but not velocityZ, which is still negative here; restartPlayer()
  // sets it anew.
  if (player.z <= 0) {
    player.z = 0;
    return true;
  }
  return false;
}

bool PlayerLogic::updatePlayerInDeadMovieBrake(PlayerData& player, float dt) {
  player.position += player.velocity * dt;
  player.velocity.y = static_cast<float>(static_cast<double>(player.velocity.y) +
                                         static_cast<double>(dt) * -kBrakingDeceleration);
  // Stops at zero so the player can't roll backwards. From 875 at 300 per second this takes about
  // 2.9 seconds.
  if (player.velocity.y <= 0) {
    player.velocity.y = 0;
    return true;
  }
  return false;
}

void PlayerLogic::restartPlayer(PlayerData& player) {
  // Only the sideways place is reset; the distance along the road is kept.
  player.position.x = 0;
  player.velocity.y = kForwardSpeed;
  player.velocityZ =
      GravityLogic::calcInitVelocityFromHeightAndDuration(kThrowHeight, kThrowDuration);
}
