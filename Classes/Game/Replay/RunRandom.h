#pragma once
// Random sources for playing a run again: one that hands out recorded numbers
// and one that keeps every number another source draws.

#include <cstddef>
#include <cstdint>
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
