#pragma once
// How the player moves: start values, steering, the driving step with its lateral
// limit, the crash (thrown up, then braking) and the reset for a continue.

#include "Game/Model/PlayerData.h"

class PlayerLogic {
 public:
  static constexpr float kForwardSpeed = 875;
  static constexpr float kSteeringSpeed = 170;
  static constexpr float kWidth = 3.5f;
  static constexpr float kLength = 30;
  static constexpr float kThrowHeight = 500;
  static constexpr float kThrowDuration = 1.2f;
  static constexpr float kBrakingDeceleration = 300;

  // Steering directions.
  static constexpr int kStraight = 0;
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  static bool initPlayer(PlayerData& player);
  static void initPlayerPositionX(PlayerData& player);
  // Unknown directions leave the velocity as it is.
  static void updatePlayerDirection(PlayerData& player, int direction);
  // True when the step pushed the player past +-maxX (and it was clamped back).
  static bool updatePlayerWithoutCollision(PlayerData& player, float dt, float maxX);
  static void copyPlayer(const PlayerData& source, PlayerData& target);
  // True once the player is back on the road.
  static bool updatePlayerInDeadMovieBlow(PlayerData& player, float dt);
  // True once the player has stopped.
  static bool updatePlayerInDeadMovieBrake(PlayerData& player, float dt);
  static void restartPlayer(PlayerData& player);
};
