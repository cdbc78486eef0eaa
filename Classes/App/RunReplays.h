#pragma once
// Replays of real runs. Recording (every ordinary launch): the run's random
// numbers, step times, controller touches and continue by video are kept from
// the making of its game screen on, and saved at each crash in the data folder
// as the last run's replay (a continued run's file then holds it whole), and
// as the best run's when it scores above the one saved. Playing back
// (--replay best|last|FILE): the recorded character, numbers, step times,
// touches and continue drive the run instead of the player, and at the last
// recorded crash the score and every crash step are checked against the
// recorded ones.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Layers/RunObserver.h"
#include "Game/Replay/RankedRuns.h"
#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"

class RunReplays final : public RunObserver, public engine::RandomSource {
 public:
  static constexpr const char* kLastFile = "replay_last.replay";
  static constexpr const char* kBestFile = "replay_best.replay";

  // Records what `source` hands out to the run. Installed as the process's
  // random source, it hands out a replay's numbers to the replayed run.
  explicit RunReplays(engine::RandomSource& source);
  ~RunReplays() override = default;
  RunReplays(const RunReplays&) = delete;
  RunReplays& operator=(const RunReplays&) = delete;

  // Each run recorded from now on asks `ranked` (not owned; nullptr for
  // none) for its seed: with one, the run's traffic draws from that seed's
  // stream, the world's looks from the process's source.
  void rankWith(RankedRuns* ranked) { ranked_ = ranked; }
  // Plays `recording` back instead of recording.
  void play(RunRecording recording);
  std::uint32_t next() override;

  // Once a replay has reached its last recorded crash, crashed elsewhere than
  // recorded, or its recorded steps ran out, or a new run has begun.
  bool finished() const { return finished_; }
  // The watcher has begun a run of their own (a retry from the replay's result
  // screen): in a window the replay stays up until then, so its last crash and
  // result screen are seen.
  bool watcherMovedOn() const { return watcherMovedOn_; }
  // After a replay: 0 when it matched, 1 with the difference printed. A replay
  // stopped before its end checks nothing: 0 with a note when `stopIsFine`
  // (the caller's own limit), else 1.
  int checkReplay(bool stopIsFine) const;

  // The path `--replay` names: "best" and "last" are the data folder's files.
  static std::string replayPath(const std::string& name);

  // RunObserver
  int runCreated(int playerType) override;
  void runWork(bool inside) override { inRunWork_ = inside; }
  bool isPlayingBack() const override { return playing_.has_value(); }
  float stepStarting(long long step, float seconds, DataManager& manager) override;
  bool continueDue(long long step, RunContinue& what) override;
  void touched(long long step, int controller, bool began) override;
  void continued(long long step, RunContinue what) override;
  void scored(int score) override;
  void crashed(long long step) override;

 private:
  void save();
  void finish();
  bool crashesMatchSoFar() const;

  engine::RandomSource& source_;
  RunRecording recording_;
  bool recording_active_ = false;
  bool inRunWork_ = false;
  RankedRuns* ranked_ = nullptr;
  std::optional<ChaChaRandom> rankedStream_;

  std::optional<RunRecording> playing_;
  std::unique_ptr<FileRandom> playedNumbers_;
  bool started_ = false;
  std::size_t nextTouch_ = 0;
  std::size_t nextContinue_ = 0;
  long long replayedSteps_ = 0;
  int replayedScore_ = 0;
  std::vector<std::uint32_t> replayedCrashes_;
  bool finished_ = false;
  bool ranOut_ = false;  // the replayed run wanted more numbers than were recorded
  bool left_ = false;    // the watcher left the replayed run's screen for another run
  bool watcherMovedOn_ = false;
};
