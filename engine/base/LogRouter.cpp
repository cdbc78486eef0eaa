/*
 * Fans each log line out to the destinations whose minimum level it reaches, and supplies a
 * line-buffered file that can serve as one. The router's own mutex guards the destination list,
 * both while it changes and while a line is being delivered.
 */
#include "engine/base/LogRouter.h"

namespace engine {

LogRouter::LogRouter() {
  previous_ = setLogSink([this](LogLevel level, std::string_view line) { route(level, line); });
}

LogRouter::~LogRouter() {
  setLogSink(std::move(previous_));
}

int LogRouter::addDestination(LogLevel minimum, LogSink sink) {
  // Host threads may be logging meanwhile.
  std::lock_guard lock(mutex_);
  destinations_.push_back({++lastId_, minimum, std::move(sink)});
  return lastId_;
}

void LogRouter::removeDestination(int id) {
  // Waits for a delivery in progress, so once this returns the removed sink is no longer called.
  std::lock_guard lock(mutex_);
  std::erase_if(destinations_, [id](const Destination& d) { return d.id == id; });
}

void LogRouter::route(LogLevel level, std::string_view line) {
  // Held while the sinks run, so a sink must not add or remove destinations.
  std::lock_guard lock(mutex_);
  for (const Destination& destination : destinations_)
    if (level >= destination.minimum) destination.sink(level, line);
}

std::unique_ptr<LogFile> LogFile::create(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return nullptr;
  // Line by line, so a line is on disk once it is logged.
  std::setvbuf(file, nullptr, _IOLBF, 4096);
  return std::unique_ptr<LogFile>(new LogFile(file, path));
}

LogFile::~LogFile() {
  std::fclose(file_);
}

void LogFile::write(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
}

}  // namespace engine
