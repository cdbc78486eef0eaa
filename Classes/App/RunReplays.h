#pragma once
// Replays of real runs. Recording (every ordinary launch): the run's random
// numbers, step times and controller touches are kept from the making of its
// game screen to its first crash, then saved in the data folder as the last
// run's replay, and as the best run's when it scores above the one saved.
// Playing back (--replay best|last|FILE): the recorded character, numbers,
// step times and touches drive the run instead of the controllers, and at the
// crash the score and crash step are checked against the recorded ones.

#include <memory>
#include <optional>
#include <string>

#include "Game/Layers/RunObserver.h"
#include "Game/Replay/RunRandom.h"
#include "Game/Replay/RunRecording.h"

class RunReplays final : public RunObserver, public engine::RandomSource {
 public:
  static constexpr const char* kLastFile = "replay_last.replay";
  static constexpr const char* kBestFile = "replay_best.replay";

  // Records what `source` hands out. Installed as the process's random
  // source, it hands out a replay's numbers once the replayed run begins.
  explicit RunReplays(engine::RandomSource& source);
  ~RunReplays() override = default;
  RunReplays(const RunReplays&) = delete;
  RunReplays& operator=(const RunReplays&) = delete;

  // Plays `recording` back instead of recording.
  void play(RunRecording recording);
  std::uint32_t next() override;

  // Once a replay has reached its crash, or its recorded steps ran out.
  bool finished() const { return finished_; }
  // After a replay: 0 when it matched, 1 with the difference printed, 0 with a
  // note when the run stopped before its end (nothing to check).
  int checkReplay() const;

  // The path `--replay` names: "best" and "last" are the data folder's files.
  static std::string replayPath(const std::string& name);

  // RunObserver
  int runCreated(int playerType) override;
  bool startsItself() const override { return playing_.has_value(); }
  float stepStarting(long long step, float seconds, DataManager& manager) override;
  bool takesTouches() const override { return !playing_; }
  void touched(long long step, int controller, bool began) override;
  void scored(int score) override;
  void crashed(long long step) override;

 private:
  void save();
  void finish();

  RecordingRandom recorder_;
  RunRecording recording_;
  bool recording_active_ = false;

  std::optional<RunRecording> playing_;
  std::unique_ptr<FileRandom> playedNumbers_;
  bool started_ = false;
  std::size_t nextTouch_ = 0;
  long long replayedSteps_ = 0;
  int replayedScore_ = 0;
  long long replayedCrash_ = -1;
  bool finished_ = false;
  bool ranOut_ = false;  // the replayed run wanted more numbers than were recorded
};
