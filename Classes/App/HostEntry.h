#pragma once
// The game's entry when a host launcher runs it in its own process (the desktop
// host's main calls it through its native method). Answers the exit code.

int runGameFromHost();
