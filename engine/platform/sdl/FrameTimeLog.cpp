/*
 * Holds each drawn frame back until the next one starts, because its wall time runs up to that
 * start. stopped() closes the last frame at the end of its drawing instead. Until a file is
 * opened, the frame calls do nothing.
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

FrameClock FrameClock::now() {
  return {seconds(CLOCK_MONOTONIC), seconds(CLOCK_THREAD_CPUTIME_ID)};
}

bool FrameTimeLog::open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    logWarning("FrameTimeLog: cannot write the frame times to %s", path.c_str());
    return false;
  }
  file_ = file;
  buffer_ = std::make_unique<char[]>(kBufferBytes);
  // The stream uses this buffer until fclose(), so the destructor closes the file before the
  // member is freed.
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
  return true;
}

FrameTimeLog::~FrameTimeLog() {
  if (!file_) return;
  stopped();
  std::fclose(file_);
}

void FrameTimeLog::frameStarted(const FrameClock& at) {
  if (!file_) return;
  // Only a drawn frame is pending, so the first start writes nothing.
  if (pending_)
    write(drawn_.mainThreadSeconds - start_.mainThreadSeconds, at.wallSeconds - start_.wallSeconds);
  pending_ = false;
  start_ = at;
}

void FrameTimeLog::frameDrawn(const FrameClock& at) {
  if (!file_) return;
  drawn_ = at;
  pending_ = true;
}

void FrameTimeLog::stopped() {
  if (!file_ || !pending_) return;
  write(drawn_.mainThreadSeconds - start_.mainThreadSeconds,
        drawn_.wallSeconds - start_.wallSeconds);
  pending_ = false;
}

void FrameTimeLog::write(double mainSeconds, double wallSeconds) {
  std::fprintf(file_, "%.3f %.3f\n", mainSeconds * 1000, wallSeconds * 1000);
}

}  // namespace engine::sdl
