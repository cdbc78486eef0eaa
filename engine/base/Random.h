#pragma once
// The one source of uniform 32-bit random numbers. Every draw of the game goes
// through `randomUInt32()` in the order the rules make it, so installing a
// seeded or recorded source replays a run exactly.

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint32_t next() = 0;
};

// The system's cryptographic generator (glibc's arc4random); the default.
class SystemRandom final : public RandomSource {
 public:
  std::uint32_t next() override;
};

// A small, fast, seedable generator (PCG32, XSH-RR variant) for tests and replays.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed, std::uint64_t stream = 0x5EEDu);
  std::uint32_t next() override;

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

// Installs `source` as the calling thread's random source (not owned); nullptr
// goes back to the system generator. Returns the source installed before. The
// game installs its sources on the main thread.
RandomSource* setRandomSource(RandomSource* source);

std::uint32_t randomUInt32();

// A uniformly drawn 32-bit number reduced modulo `n` (0 when n is 0).
std::uint32_t randomModulo(std::uint32_t n);

// A rule that draws again until a number suits it gives up after this many
// draws: a source that keeps answering alike (the zeros of a crafted replay)
// cannot hold a frame for ever. A fair source redraws even a coin's toss this
// often with odds below 2^-100, so no real run ever reaches the bound.
inline constexpr int kMaxDraws = 100;

// `draw()` until `suits` what it drew, at most kMaxDraws times; then `fallback`.
template <typename Draw, typename Suits, typename T>
T drawUntil(Draw draw, Suits suits, T fallback) {
  for (int k = 0; k < kMaxDraws; ++k) {
    T value = draw();
    if (suits(value)) return value;
  }
  return fallback;
}

// Installs a source for the lifetime of the guard and restores the previous one.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(RandomSource& source) : previous_(setRandomSource(&source)) {}
  ~ScopedRandomSource() { setRandomSource(previous_); }
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  RandomSource* previous_;
};

}  // namespace engine
