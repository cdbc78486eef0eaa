#pragma once
// Random sources for playing a run again: one that hands out recorded numbers,
// one that keeps every number another source draws, and the seeded stream a
// leaderboard's runs draw from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"

// Hands out the numbers in order; past the end it answers 0 and is exhausted.
class FileRandom final : public engine::RandomSource {
 public:
  explicit FileRandom(std::vector<std::uint32_t> numbers) : numbers_(std::move(numbers)) {}
  std::uint32_t next() override;
  bool exhausted() const { return exhausted_; }
  std::size_t used() const { return next_; }

 private:
  std::vector<std::uint32_t> numbers_;
  std::size_t next_ = 0;
  bool exhausted_ = false;
};

// Passes the numbers of another source through and keeps each of them.
class RecordingRandom final : public engine::RandomSource {
 public:
  explicit RecordingRandom(engine::RandomSource& source) : source_(source) {}
  std::uint32_t next() override;
  const std::vector<std::uint32_t>& numbers() const { return numbers_; }

 private:
  engine::RandomSource& source_;
  std::vector<std::uint32_t> numbers_;
};

// The key of a seeded stream: 32 bytes, written as 64 hexadecimal digits.
using StreamSeed = std::array<std::uint8_t, 32>;
std::optional<StreamSeed> parseStreamSeed(std::string_view hex);
std::string streamSeedText(const StreamSeed& seed);

// ChaCha20 (IETF, a zero nonce) keyed by the seed, as the platform's
// arc4random is: whoever knows the seed draws the same numbers, and no one
// can tell them from the system's without it. A number is four bytes of the
// key stream, little-endian.
class ChaChaRandom final : public engine::RandomSource {
 public:
  explicit ChaChaRandom(const StreamSeed& seed);
  std::uint32_t next() override;

 private:
  void refill();

  StreamSeed key_;
  std::array<std::uint32_t, 16> block_{};
  std::uint32_t nextBlock_ = 0;
  std::size_t used_ = 16;
};
