#pragma once

#include <optional>

#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"

// Where a run ranked by a leaderboard server gets its seed and leaves its
// recording (Classes/Online/LeaderboardClient).
class RankedRuns {
 public:
  virtual ~RankedRuns() = default;
  // A run is made (so the one before is over; `previousDrove` when that one
  // drove a step at all): the seed of its traffic's numbers, or none for a
  // run of the player's alone.
  virtual std::optional<StreamSeed> runStarting(bool previousDrove) = 0;
  // At each crash of a run that had a seed: the run so far.
  virtual void runRecorded(const RunRecording& recording) = 0;
};
