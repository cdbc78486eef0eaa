/*
 * Measures frames on two clocks and writes a frame's line once its end is known. The wall time
 * needs the next frame's start, so frameDrawn only marks the frame pending, and frameStarted or
 * stopped writes it.
 */
#include "engine/platform/sdl/FrameTimeLog.h"

#include <ctime>

#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// The processor clock counts the calling thread alone, so the readings compared must come from one
// thread.
FrameClock FrameClock::now() {
  return {seconds(CLOCK_MONOTONIC), seconds(CLOCK_THREAD_CPUTIME_ID)};
}

bool FrameTimeLog::open(const std::string& path) {
  path_ = path;
  if (file_.open(path, kBufferBytes)) return true;
  logWarning("FrameTimeLog: cannot write the frame times to %s: %s", path.c_str(),
             file_.problem().c_str());
  return false;
}

bool FrameTimeLog::close() {
  if (!file_.isOpen()) return true;
  stopped();
  if (file_.close()) return true;
  logWarning("FrameTimeLog: the frame times %s were not written in full: %s", path_.c_str(),
             file_.problem().c_str());
  return false;
}

void FrameTimeLog::frameStarted(const FrameClock& at) {
  if (!enabled()) return;
  // Started at 1.000 s, drawn at 1.004 and followed at 1.016, a frame has a WALL of 16.000.
  if (pending_)
    write(drawn_.mainThreadSeconds - start_.mainThreadSeconds, at.wallSeconds - start_.wallSeconds);
  pending_ = false;
  start_ = at;
}

void FrameTimeLog::frameDrawn(const FrameClock& at) {
  if (!enabled()) return;
  drawn_ = at;
  pending_ = true;
}

void FrameTimeLog::stopped() {
  if (!enabled() || !pending_) return;
  write(drawn_.mainThreadSeconds - start_.mainThreadSeconds,
        drawn_.wallSeconds - start_.wallSeconds);
  pending_ = false;
}

void FrameTimeLog::write(double mainSeconds, double wallSeconds) {
  file_.print("%.3f %.3f\n", mainSeconds * 1000, wallSeconds * 1000);
}

}  // namespace engine::sdl
