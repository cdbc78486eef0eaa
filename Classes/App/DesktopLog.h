#pragma once
// Where the desktop game's log lines go. The terminal shows only warnings and
// assertion lines, or every line when `verbose`; once the data folder is
// known every line is written to "tarmaquest.log" there too (the one before
// it is kept as "tarmaquest.previous.log"). More destinations (a script's
// log file) are added to the router.

#include <memory>
#include <string>

#include "engine/base/LogRouter.h"

class DesktopLog {
 public:
  static constexpr const char* kFileName = "tarmaquest.log";
  static constexpr const char* kPreviousFileName = "tarmaquest.previous.log";

  explicit DesktopLog(bool verbose);
  // `dataFolder` ends with a slash.
  void openFile(const std::string& dataFolder);

  engine::LogRouter& router() { return router_; }
  // Empty when the file could not be made (a warning on the terminal says so).
  std::string filePath() const { return file_ ? file_->path() : std::string(); }

 private:
  // The router goes first, so no line reaches a closed file.
  std::unique_ptr<engine::LogFile> file_;
  engine::LogRouter router_;
};
