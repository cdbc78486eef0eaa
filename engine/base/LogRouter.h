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

  void write(std::string_view line);
  const std::string& path() const { return path_; }

 private:
  LogFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::FILE* file_;
  std::string path_;
};

}  // namespace engine
