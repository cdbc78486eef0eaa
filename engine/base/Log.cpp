/*
 * Formats printf-style lines into stack buffers and passes them through emit(), which hands them
 * to the installed sink or, without one, writes them to stderr. One mutex guards both the choice
 * of sink and the delivery, so lines from several threads do not interleave. LogCapture builds on
 * setLogSink(): it installs itself as the sink and puts the earlier one back when it ends.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kMaxLine = 4096;

// Host threads may log too, so the sink is guarded.
std::mutex& sinkMutex() {
  // Built on first use, so logging works even from another file's static initialisers.
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

void emit(LogLevel level, std::string_view line) {
  // The lock is held while the sink runs and is not recursive: a sink must not log or call
  // setLogSink() itself.
  std::lock_guard lock(sinkMutex());
  if (auto& sink = currentSink()) {
    sink(level, line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

std::size_t formatInto(char* buffer, std::size_t size, const char* format, va_list args) {
  const int written = std::vsnprintf(buffer, size, format, args);
  if (written < 0) return 0;
  // vsnprintf returns the length the whole text needed, not what it stored: 5000 characters into
  // 4096 bytes gives 4095 here, leaving out the terminator.
  return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

void emitFormatted(LogLevel level, const char* format, va_list args) {
  char buffer[kMaxLine];
  const std::size_t length = formatInto(buffer, sizeof buffer, format, args);
  emit(level, std::string_view(buffer, length));
}

}  // namespace

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  emitFormatted(LogLevel::Debug, format, args);
  va_end(args);
}

void logWarning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  emitFormatted(LogLevel::Warning, format, args);
  va_end(args);
}

void assertLog(const char* file, const char* function, int line, const char* format, ...) {
  char message[kMaxLine];
  va_list args;
  va_start(args, format);
  formatInto(message, sizeof message, format, args);
  va_end(args);

  // The extra 512 bytes leave room for the place of the failure after a message of full length;
  // anything beyond is cut.
  char buffer[kMaxLine + 512];
  const int length = std::snprintf(buffer, sizeof buffer, "Assert failed: %s (%s, %s, line %d)",
                                   message, file, function, line);
  const std::size_t size =
      length < 0 ? 0 : std::min(sizeof buffer - 1, static_cast<std::size_t>(length));
  emit(LogLevel::Assert, std::string_view(buffer, size));
}

LogCapture::LogCapture() {
  // The sink holds `this`, which is why the class cannot be copied. Nested captures must end in
  // reverse order, or an ended one would be put back as the sink.
  previous_ = setLogSink([this](LogLevel level, std::string_view line) {
    entries_.emplace_back(level, std::string(line));
    lines_.emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  setLogSink(std::move(previous_));
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
  std::vector<std::string> result;
  for (const auto& [entryLevel, text] : entries_)
    if (entryLevel == level) result.push_back(text);
  return result;
}

bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::clear() {
  entries_.clear();
  lines_.clear();
}

}  // namespace engine
