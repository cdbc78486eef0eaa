#pragma once
// Sends each log line to every destination that takes its level: the desktop
// game keeps the terminal for warnings and writes everything to a file.
// Installed as the engine's log sink while it lives; the sink it replaced
// comes back after.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

class LogRouter {
 public:
  LogRouter();
  ~LogRouter();
  LogRouter(const LogRouter&) = delete;
  LogRouter& operator=(const LogRouter&) = delete;

  // Lines at `minimum` and above go to `sink`, in the order destinations were
  // added. Answers the destination's number for removeDestination.
  int addDestination(LogLevel minimum, LogSink sink);
  // Before what the sink writes to goes away.
  void removeDestination(int id);

 private:
  struct Destination {
    int id;
    LogLevel minimum;
    LogSink sink;
  };
  void route(LogLevel level, std::string_view line);

  std::mutex mutex_;
  std::vector<Destination> destinations_;
  int lastId_ = 0;
  LogSink previous_;
};

// A text file a line at a time, each line written through as it comes (the
// last lines before a crash are the useful ones).
class LogFile {
 public:
  // Empty when the file cannot be made; the caller says so.
  static std::unique_ptr<LogFile> create(const std::string& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One write of the line and its newline: each line is kept or not on its
  // own, so a disk that fills up keeps every line logged before it did.
  void write(std::string_view line);
  const std::string& path() const { return path_; }

 private:
  LogFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace engine
