#pragma once
// A jump of a wanted height and duration as a start speed and a gravity: a body
// starting at 0 peaks at `height` after half of `duration` and is back at 0 after it.

class GravityLogic {
 public:
  // 0 for a negative height or a duration that is not positive.
  static float calcInitVelocityFromHeightAndDuration(float height, float duration);
  // 0 for a duration that is not positive.
  static float calcGravityAccelFromHeightAndDuration(float height, float duration);
};
