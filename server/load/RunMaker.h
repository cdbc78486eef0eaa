#pragma once
// Runs as the game records them, made without the game for load tests and
// the server's tests: a perfect driver (the exact prover's steering) on a
// seed's road for a number of steps of 1/90 s, the game's one continue
// granted as the game grants it, then let go until the run crashes.

#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"

namespace leaderboard {

RunRecording perfectRun(const StreamSeed& seed, int character, long long steps);

}  // namespace leaderboard
