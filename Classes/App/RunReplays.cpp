#include "App/RunReplays.h"

#include <cstdio>

#include "Game/Manager/DataManager.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace {

// Room taken at launch, so that a run's recording does not allocate while it
// drives: about twenty minutes of steps, and numbers for a busy hour.
constexpr std::size_t kReservedSteps = 90 * 60 * 20;
constexpr std::size_t kReservedTouches = 1 << 14;
constexpr std::size_t kReservedNumbers = 1 << 20;

void applyTouch(DataManager& manager, const RecordedTouch& touch) {
  if (touch.controller == 0) {
    if (touch.began)
      manager.leftTouchBegan();
    else
      manager.leftTouchEnded();
  } else {
    if (touch.began)
      manager.rightTouchBegan();
    else
      manager.rightTouchEnded();
  }
}

}  // namespace

RunReplays::RunReplays(engine::RandomSource& source) : recorder_(source, kReservedNumbers) {
  recording_.stepSeconds.reserve(kReservedSteps);
  recording_.touches.reserve(kReservedTouches);
}

std::uint32_t RunReplays::next() {
  // Past the replayed run's end the screens draw fresh numbers again.
  return playedNumbers_ && !finished_ ? playedNumbers_->next() : recorder_.next();
}

void RunReplays::play(RunRecording recording) {
  playing_ = std::move(recording);
}

std::string RunReplays::replayPath(const std::string& name) {
  const std::string folder = engine::FileUtils::getInstance().getWritablePath();
  if (name == "best") return folder + kBestFile;
  if (name == "last") return folder + kLastFile;
  return name;
}

int RunReplays::runCreated(int playerType) {
  if (playing_) {
    // Only the first run of the launch is the replay's.
    if (started_) return playerType;
    started_ = true;
    playedNumbers_ = std::make_unique<FileRandom>(playing_->numbers);
    return playing_->playerType;
  }
  recording_.clear();
  recorder_.restart();
  recording_.playerType = playerType;
  recording_active_ = true;
  return playerType;
}

float RunReplays::stepStarting(long long step, float seconds, DataManager& manager) {
  if (!playing_) {
    if (recording_active_) recording_.stepSeconds.push_back(seconds);
    return seconds;
  }
  if (finished_) return seconds;
  const auto& steps = playing_->stepSeconds;
  if (step < 0 || static_cast<std::size_t>(step) >= steps.size()) {
    finish();  // drove past the recording without the recorded crash
    return seconds;
  }
  const auto& touches = playing_->touches;
  while (nextTouch_ < touches.size() && touches[nextTouch_].step <= step)
    applyTouch(manager, touches[nextTouch_++]);
  replayedSteps_ = step + 1;
  return steps[static_cast<std::size_t>(step)];
}

void RunReplays::touched(long long step, int controller, bool began) {
  if (!recording_active_) return;
  recording_.touches.push_back(
      {static_cast<std::uint32_t>(step), static_cast<std::uint8_t>(controller), began});
}

void RunReplays::scored(int score) {
  if (playing_) {
    if (!finished_ && score > replayedScore_) replayedScore_ = score;
  } else if (recording_active_ && score > recording_.score) {
    recording_.score = score;
  }
}

void RunReplays::crashed(long long step) {
  if (playing_) {
    if (finished_) return;
    replayedCrash_ = step;
    finish();
    return;
  }
  if (!recording_active_) return;
  recording_active_ = false;
  recording_.crashStep = step;
  recording_.numbers = recorder_.numbers();
  // What the screens draw until the next run is nobody's replay.
  recorder_.restart();
  save();
}

void RunReplays::finish() {
  ranOut_ = playedNumbers_ && playedNumbers_->exhausted();
  finished_ = true;
}

void RunReplays::save() {
  std::string error;
  if (!writeRunRecording(replayPath("last"), recording_, error))
    engine::logWarning("%s", error.c_str());
  std::string ignored;
  const auto best = readRunRecording(replayPath("best"), ignored);
  if (best && best->score >= recording_.score) return;
  if (!writeRunRecording(replayPath("best"), recording_, error))
    engine::logWarning("%s", error.c_str());
}

int RunReplays::checkReplay() const {
  if (!playing_) return 0;
  const RunRecording& recorded = *playing_;
  const bool ranOut = ranOut_;
  if (replayedCrash_ < 0 && !ranOut &&
      replayedSteps_ < static_cast<long long>(recorded.stepSeconds.size())) {
    std::printf("replay: stopped at step %lld of %zu, before the recorded crash; nothing checked\n",
                replayedSteps_, recorded.stepSeconds.size());
    return 0;
  }
  if (!ranOut && replayedCrash_ == recorded.crashStep && replayedScore_ == recorded.score) {
    std::printf("replay: matches the recording: score %d, crash in step %lld\n", replayedScore_,
                replayedCrash_);
    return 0;
  }
  std::fprintf(stderr,
               "tarmaquest: the replay differs from its recording: score %d (recorded %d), "
               "crash in step %lld (recorded %lld)%s\n",
               replayedScore_, recorded.score, replayedCrash_,
               static_cast<long long>(recorded.crashStep),
               ranOut ? "; it drew more random numbers than were recorded" : "");
  return 1;
}
