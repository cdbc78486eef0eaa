/*
 * Reads the steady clock, which wall-clock changes do not move, as fractional seconds.
 */
#include "engine/scene/Clock.h"

#include <chrono>

namespace engine {

double RealClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
