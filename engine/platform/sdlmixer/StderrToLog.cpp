/*
 * Points the process's stderr descriptor at a temporary file for the object's lifetime, then puts
 * the old one back and logs the captured text line by line.
 */
#include "engine/platform/sdlmixer/StderrToLog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace engine {

StderrToLog::StderrToLog(const char* source) : source_(source) {
  char name[] = "/tmp/captured-stderr-XXXXXX";
  capture_ = mkstemp(name);
  if (capture_ < 0) return;
  // The name goes at once; the open descriptor keeps the file readable until it is closed.
  unlink(name);
  std::fflush(stderr);
  savedStderr_ = dup(STDERR_FILENO);
  if (savedStderr_ < 0 || dup2(capture_, STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) close(savedStderr_);
    savedStderr_ = -1;
  }
}

StderrToLog::~StderrToLog() {
  if (savedStderr_ >= 0) {
    // Text still buffered must reach the capture file before the descriptor is switched back.
    std::fflush(stderr);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
  }
  if (capture_ < 0) return;
  std::string text;
  char buffer[1024];
  lseek(capture_, 0, SEEK_SET);
  for (ssize_t got; (got = read(capture_, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  close(capture_);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) log("%s: %.*s", source_, static_cast<int>(end - start), text.data() + start);
    start = end + 1;
  }
}

}  // namespace engine
