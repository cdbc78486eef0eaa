#pragma once
// --frame-times FILE: one line a frame, "MAIN WALL" in milliseconds. MAIN is
// the processor time the main thread spent on the frame (its own work and the
// driver's, not the waits for the render threads or for the beat); WALL runs
// from the frame's start to the next frame's start (to the end of its drawing
// for the last frame, or the last before the loop stops), so gaps in the pacing
// show as well as slow frames.
//
// Lines go through one buffer made at open, so a frame allocates nothing.

#include <string>

#include "engine/base/LineFile.h"

namespace engine::sdl {

struct FrameClock {
  double wallSeconds = 0;
  double mainThreadSeconds = 0;
  static FrameClock now();
};

class FrameTimeLog {
 public:
  // False (and a log line) when `path` cannot be written.
  bool open(const std::string& path);
  // The pending frame's line is written; false (and a log line) when the
  // file did not get every line.
  bool close();
  ~FrameTimeLog() { close(); }

  bool enabled() const { return file_.isOpen(); }
  void frameStarted(const FrameClock& at);
  void frameDrawn(const FrameClock& at);
  // The loop stops (background, end of the run): the pending frame ends where
  // its drawing ended.
  void stopped();

 private:
  void write(double mainSeconds, double wallSeconds);

  LineFile file_;
  std::string path_;
  bool pending_ = false;  // a frame drawn whose line waits for the next start
  FrameClock start_;
  FrameClock drawn_;
};

}  // namespace engine::sdl
