#pragma once
// Catches what libraries print on the process's stderr while it lives (the
// sound libraries report every device they fail to open there) and hands it
// to the engine's log as debug lines, so it lands in the log file and not on
// the player's terminal.

namespace engine {

class StderrToLog {
 public:
  // `source` leads each line ("Audio (alsa)").
  explicit StderrToLog(const char* source);
  ~StderrToLog();
  StderrToLog(const StderrToLog&) = delete;
  StderrToLog& operator=(const StderrToLog&) = delete;

 private:
  const char* source_;
  int savedStderr_ = -1;
  int capture_ = -1;
};

}  // namespace engine
