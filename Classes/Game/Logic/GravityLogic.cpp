/*
 * Derives both values from a symmetric parabola: height 500 over 1.2 seconds gives about 1667 and
 * -2778.
 */
#include "Game/Logic/GravityLogic.h"

float GravityLogic::calcInitVelocityFromHeightAndDuration(float height, float duration) {
  if (height < 0 || duration <= 0) return 0;
  return height * 4 / duration;
}

float GravityLogic::calcGravityAccelFromHeightAndDuration(float height, float duration) {
  if (duration <= 0) return 0;
  return -(height * 8) / (duration * duration);
}
