/*
 * Hands out recorded numbers or records another source's; exhausted_ is set only by a draw beyond
 * the last number.
 */
#include "Game/Replay/RunRandom.h"

std::uint32_t FileRandom::next() {
  if (next_ >= numbers_.size()) {
    exhausted_ = true;
    return 0;
  }
  return numbers_[next_++];
}

std::uint32_t RecordingRandom::next() {
  const std::uint32_t number = source_.next();
  numbers_.push_back(number);
  return number;
}
