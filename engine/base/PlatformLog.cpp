/*
 * Formats a message, puts its priority letter and tag in front, and passes it to the engine's log
 * as a warning or a debug line.
 */
#include "engine/base/PlatformLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

char priorityLetter(LogPriority priority) {
  switch (priority) {
    case LogPriority::Verbose:
      return 'V';
    case LogPriority::Debug:
      return 'D';
    case LogPriority::Info:
      return 'I';
    case LogPriority::Warn:
      return 'W';
    case LogPriority::Error:
      return 'E';
  }
  return '?';
}

}  // namespace

void platformLog(LogPriority priority, const char* tag, const char* format, ...) {
  char message[2048];
  va_list args;
  va_start(args, format);
  // Cuts the message to 2047 characters and a terminator.
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  // Relies on the enum's rising order: Warn and Error pass this test.
  if (priority >= LogPriority::Warn) {
    logWarning("%c/%s: %s", priorityLetter(priority), tag, message);
  } else {
    log("%c/%s: %s", priorityLetter(priority), tag, message);
  }
}

}  // namespace engine
