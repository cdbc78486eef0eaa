#pragma once
// The timeline of a scene change through a colour: the old scene fades to the
// colour in the first half, the new one fades in from it in the second.

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

class SceneFade {
 public:
  SceneFade(float duration, Color3B color)
      : duration_(duration > 0 ? duration : 0), color_(color) {}

  struct Step {
    bool reachedMiddle = false;  // swap the scenes now
    bool finished = false;       // the new scene's entering transition is over
  };
  // Both may come in one step when the step is long.
  Step advance(float dt);
  // The colour over the screen, its alpha rising to 255 at the middle and
  // falling back to 0 at the end.
  Color4B overlay() const;

 private:
  float duration_;
  Color3B color_;
  float elapsed_ = 0;
  bool middlePassed_ = false;
};

}  // namespace engine
