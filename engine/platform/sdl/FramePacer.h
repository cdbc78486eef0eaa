#pragma once
// Keeps frames on a steady beat of the requested interval. Each frame has a
// deadline one interval after the previous one; a frame that ran late starts
// a new beat from now instead of rushing to catch up.

namespace engine::sdl {

class FramePacer {
 public:
  // Seconds to wait, from `now`, before the next frame starts (0 when it is
  // due). Moves the deadline on by one interval.
  double nextWait(double now, double interval);
  // After a stop (background): the next frame starts at once.
  void restart() { started_ = false; }

 private:
  double deadline_ = 0;
  bool started_ = false;
};

}  // namespace engine::sdl
