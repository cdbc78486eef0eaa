#pragma once
// Whether a run's recording earns its place on the board: the rules a run of
// the game keeps (its character, its clock, one continue), and its score and
// crashes reproduced by driving the recorded step times, touches and continue
// through the game's own run simulation on the traffic of the token's seed.

#include <string>

#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"

namespace leaderboard {

// What the submission says of the player beside the run itself.
struct RunClaim {
  int missionsDone = 0;  // characters 1 to missionsDone + 1 are unlocked
  double secondsSinceToken = 0;
};

struct Verdict {
  bool ranked = false;
  int status = 200;    // the HTTP status of a refusal
  std::string reason;  // why it is refused, for the player
  int score = 0;
};

// The run the simulation drives from `recording` on `seed`'s stream.
struct ReplayedRun {
  int score = 0;
  std::vector<std::uint32_t> crashSteps;
};
ReplayedRun replayRecording(const RunRecording& recording, const StreamSeed& seed);

Verdict checkRun(const RunRecording& recording, const StreamSeed& seed, const RunClaim& claim);

// The game's step comes on a timer of 1/90 s, with the frame time that has
// passed: never less, and a frame longer than this is one the game would
// not have drawn.
inline constexpr float kShortestStep = 1.0f / 90.0f;
inline constexpr float kLongestStep = 0.25f;

}  // namespace leaderboard
