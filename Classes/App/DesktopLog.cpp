/*
 * Sends log lines to the terminal from construction on, and also to a file once openFile() is
 * called.
 */
#include "App/DesktopLog.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

void toTerminal(engine::LogLevel, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

DesktopLog::DesktopLog(bool verbose) {
  router_.addDestination(verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning, toTerminal);
}

void DesktopLog::openFile(const std::string& dataFolder) {
  const std::string path = dataFolder + kFileName;
  std::error_code error;
  // On a first run there is nothing to rename. Later runs replace the older kept log, so at most
  // two files remain.
  if (std::filesystem::exists(path, error))
    std::filesystem::rename(path, dataFolder + kPreviousFileName, error);
  file_ = engine::LogFile::create(path);
  if (!file_) {
    engine::logWarning("DesktopLog: cannot write %s; the game's log lines are not kept",
                       path.c_str());
    return;
  }
  // The destination holds a bare pointer, so file_ must outlive the router's use of it.
  engine::LogFile* file = file_.get();
  router_.addDestination(engine::LogLevel::Debug,
                         [file](engine::LogLevel, std::string_view line) { file->write(line); });
}
