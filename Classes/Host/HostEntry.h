#pragma once
// The game's entry when a host launcher runs it in its own process (the desktop
// host's main calls it through its native method with its command line).
// Answers the exit code: 0 done, 1 the run failed, 2 wrong options or nothing
// to show the game on.

#include <string>
#include <vector>

int runGameFromHost(const std::vector<std::string>& arguments);
