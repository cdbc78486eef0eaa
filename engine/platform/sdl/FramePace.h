#pragma once
// --frame-pace FILE: a headless run whose frames last what a window's did.
// FILE is a --frame-times file (one line a frame, "MAIN WALL" in
// milliseconds); frame after frame the virtual clock moves on by the WALL
// times in turn, from the first again after the last, so a scripted run meets
// the uneven frames of a loaded machine, the same ones every time.

#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

class FramePace {
 public:
  // The frame times of `path`, in seconds; empty (with `error` saying what is
  // wrong, naming the line) when the file cannot be read, holds a line that
  // is not two non-negative numbers, or holds no frame longer than nothing.
  static std::optional<FramePace> read(const std::string& path, std::string& error);

  // When frame `frame` (from 0) starts, in seconds from the first; asked for
  // frames in order.
  double frameStart(long long frame);

 private:
  explicit FramePace(std::vector<double> seconds) : seconds_(std::move(seconds)) {}

  std::vector<double> seconds_;
  long long frame_ = 0;
  double start_ = 0;
};

}  // namespace engine::sdl
