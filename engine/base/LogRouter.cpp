#include "engine/base/LogRouter.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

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
  // Not through a symbolic link at its name: the log sits in the data folder.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  return std::unique_ptr<LogFile>(new LogFile(fd, path));
}

LogFile::~LogFile() {
  ::close(fd_);
}

void LogFile::write(std::string_view line) {
  char newline = '\n';
  iovec parts[] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
  // A line the disk refuses is lost; the next one is tried all the same.
  [[maybe_unused]] const ssize_t written = ::writev(fd_, parts, 2);
}

}  // namespace engine
