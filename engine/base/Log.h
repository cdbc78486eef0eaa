#pragma once
// The engine's log: printf-style debug lines, warnings and a non-fatal
// assertion log. Lines go to stderr unless a sink is installed (tests capture
// them that way; the desktop game routes them by level with LogRouter).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are what a phone sends to its system log: the game's and the
// engine's running commentary. Warnings say that something failed or is
// missing (a file, a device) and the program goes on without it. Assertion
// lines are programming errors. The levels are in rising order.
enum class LogLevel { Debug, Warning, Assert };

using LogSink = std::function<void(LogLevel, std::string_view line)>;

// Replaces the destination of every log line; an empty sink restores stderr.
// Returns the sink that was installed before.
LogSink setLogSink(LogSink sink);

// A debug line, formatted like printf. Lines longer than 4 KiB are cut.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A warning line, formatted like printf: a failure the program survives.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "Assert failed: <message>" with where it happened. Never stops the program:
// a programming error is reported and the caller carries on with a safe value.
void assertLog(const char* file, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Collects every line logged while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> lines(LogLevel level) const;
  bool contains(std::string_view fragment) const;
  void clear();

 private:
  std::vector<std::pair<LogLevel, std::string>> entries_;
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace engine

// Logs an assertion failure when `condition` is false; evaluates to nothing else.
#define ENGINE_ASSERT(condition, ...)                                                 \
  do {                                                                                \
    if (!(condition)) ::engine::assertLog(__FILE__, __func__, __LINE__, __VA_ARGS__); \
  } while (false)

// Logs an assertion failure unconditionally (for branches that must not be reached).
#define ENGINE_ASSERT_FAILED(...) ::engine::assertLog(__FILE__, __func__, __LINE__, __VA_ARGS__)

// Fail-soft checks for a function's preconditions: when `condition` is false the
// assertion is logged and the function returns `value` (nothing, in the _VOID
// form), so a programming error met in play is reported and the game goes on
// with a value its callers already handle. The message says what was expected.
#define ENGINE_CHECK_OR_RETURN(condition, value, ...)                 \
  do {                                                                \
    if (!(condition)) {                                               \
      ::engine::assertLog(__FILE__, __func__, __LINE__, __VA_ARGS__); \
      return value;                                                   \
    }                                                                 \
  } while (false)

#define ENGINE_CHECK_OR_RETURN_VOID(condition, ...)                   \
  do {                                                                \
    if (!(condition)) {                                               \
      ::engine::assertLog(__FILE__, __func__, __LINE__, __VA_ARGS__); \
      return;                                                         \
    }                                                                 \
  } while (false)
