#pragma once
// A run on a leaderboard seed's road, as the server proves, checks and makes
// runs: while it lives the seed's stream is the random source; the controller
// is made, listened to and placed as the game does it; each update is counted
// by the recorder, whose calls are dropped after it.

#include <vector>

#include "CallRecorder.h"
#include "Game/Manager/DataManager.h"
#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"
#include "InputScript.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

class SeededRun {
 public:
  SeededRun(const StreamSeed& seed, int character);
  SeededRun(const SeededRun&) = delete;
  SeededRun& operator=(const SeededRun&) = delete;

  DataManager& manager() { return *manager_; }
  const RunCounters& counters() const { return recorder_.counters(); }
  // One step of `dt`; true when the player crashed in it.
  bool update(float dt);

 private:
  ChaChaRandom stream_;
  engine::ScopedRandomSource source_;
  engine::RefPtr<DataManager> manager_;
  CallRecorder recorder_;
};

// What the exact prover steers on `seed`'s road as `character`, as controller
// presses and releases: a perfect driver's input.
std::vector<InputEvent> provenSteering(const StreamSeed& seed, int character, long long steps,
                                       float dt, int continues);

// A controller event as the game's recording keeps it: the simulation counts
// its first update as step 1, the recording as 0.
RecordedTouch recordedTouch(const InputEvent& event);
