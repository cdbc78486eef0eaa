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
