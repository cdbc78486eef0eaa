/*
 * Accumulates time into a fade's progress, reporting the midpoint once so the caller can swap
 * scenes under full colour.
 */
#include "engine/scene/SceneFade.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneFade::Step SceneFade::advance(float dt) {
  elapsed_ += std::max(dt, 0.0f);
  Step step;
  if (!middlePassed_ && elapsed_ >= duration_ * 0.5f) {
    middlePassed_ = true;
    step.reachedMiddle = true;
  }
  step.finished = elapsed_ >= duration_;
  return step;
}

Color4B SceneFade::overlay() const {
  const float half = duration_ * 0.5f;
  float alpha = 1;
  // A zero duration avoids the division and stays opaque. With duration 2, both 0.5 and 1.5
  // elapsed give alpha 0.5, rounded to 128.
  if (half > 0) {
    alpha = middlePassed_ ? 1 - (elapsed_ - half) / half : elapsed_ / half;
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  return {color_.r, color_.g, color_.b, static_cast<std::uint8_t>(std::lround(alpha * 255))};
}

}  // namespace engine
