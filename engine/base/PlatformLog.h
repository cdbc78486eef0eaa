#pragma once
// The platform log: priority and tag, as a phone's system log takes them. On
// every platform the line goes through the engine's log as "D/<tag>: <text>",
// so tests capture it with engine::LogCapture; Warn and Error lines are the
// engine's warnings, the rest its debug lines.

namespace engine {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

void platformLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace engine
