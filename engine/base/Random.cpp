#include "engine/base/Random.h"

#include <cstdlib>

namespace engine {
namespace {

SystemRandom& systemRandom() {
  static SystemRandom instance;
  return instance;
}

// Each thread its own: the leaderboard server replays runs on several threads
// at once, each from its own seeded stream.
thread_local RandomSource* installed = nullptr;

}  // namespace

std::uint32_t SystemRandom::next() {
  return arc4random();
}

SeededRandom::SeededRandom(std::uint64_t seed, std::uint64_t stream)
    : increment_((stream << 1u) | 1u) {
  // The state is zero here, so this step leaves it equal to the increment; the seed is then added
  // and mixed in by the second step.
  next();
  state_ += seed;
  next();
}

std::uint32_t SeededRandom::next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the shift below 32 when rotation is 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

RandomSource* setRandomSource(RandomSource* source) {
  RandomSource* previous = installed;
  installed = source;
  return previous;
}

std::uint32_t randomUInt32() {
  return installed ? installed->next() : systemRandom().next();
}

std::uint32_t randomModulo(std::uint32_t n) {
  // A zero `n` uses up no draw.
  return n == 0 ? 0 : randomUInt32() % n;
}

}  // namespace engine
