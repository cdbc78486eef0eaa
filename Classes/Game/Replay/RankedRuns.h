#pragma once

#include <optional>

#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"

// Where a run ranked by a leaderboard server gets its seed and leaves its
// recording (Classes/Online/LeaderboardClient).
class RankedRuns {
 public:
  virtual ~RankedRuns() = default;
  // A run begins (so the one before is over): the seed of its traffic's
  // numbers, or none for a run of the player's alone.
  virtual std::optional<StreamSeed> runStarting() = 0;
  // At each crash of a run that had a seed: the run so far.
  virtual void runRecorded(const RunRecording& recording) = 0;
};
