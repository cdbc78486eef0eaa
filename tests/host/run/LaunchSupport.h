#pragma once
// Runs the desktop launcher as a shell command and keeps what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

inline Outcome runCommand(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    outcome.output.append(buffer.data(), got);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}
