#pragma once
// The daily road: one seed a UTC day, the same for everyone, and how far a
// perfect driver gets on it in ten minutes with the game's one continue,
// found by the exact prover for each character and checked by driving the
// proof's steering through the run simulation.

#include <string>

#include "Storage.h"

namespace leaderboard {

inline constexpr long long kDailyProofSteps = 90 * 60 * 10;

// The day's road with its best possible run; made (once, whichever server is
// first) when the day has none yet.
DailyRoad dailyRoad(Storage& storage, const std::string& day, long long proofSteps);

// The score the steering reaches on the seed's road when driven as the game
// drives (the continue granted as the game grants it); -1 for a steering
// that cannot be read.
int driveSteering(const std::string& seed, int character, const std::string& steering,
                  long long steps);

}  // namespace leaderboard
