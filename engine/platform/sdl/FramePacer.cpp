/*
 * Computes waits from a stored deadline: at interval 0.1, first calls at 0 and 0.04 return 0 and
 * 0.06.
 */
#include "engine/platform/sdl/FramePacer.h"

namespace engine::sdl {

double FramePacer::nextWait(double now, double interval) {
  if (interval <= 0) return 0;
  if (!started_ || now > deadline_ + interval) {
    started_ = true;
    deadline_ = now + interval;
    return 0;
  }
  const double wait = deadline_ > now ? deadline_ - now : 0;
  deadline_ += interval;
  return wait;
}

}  // namespace engine::sdl
