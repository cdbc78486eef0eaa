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

// Passes the numbers of another source through and keeps each of them. The
// room for `reserved` numbers is taken up front, so that a run's draws do not
// allocate until they pass it.
class RecordingRandom final : public engine::RandomSource {
 public:
  explicit RecordingRandom(engine::RandomSource& source, std::size_t reserved = 0)
      : source_(source) {
    numbers_.reserve(reserved);
  }
  std::uint32_t next() override;
  const std::vector<std::uint32_t>& numbers() const { return numbers_; }
  // Forgets what was kept (and keeps the room): a new run records from here.
  void restart() { numbers_.clear(); }

 private:
  engine::RandomSource& source_;
  std::vector<std::uint32_t> numbers_;
};
