#include "App/RunReplays.h"

#include <algorithm>
#include <cstdio>

#include "Game/Manager/DataManager.h"
#include "Game/Model/GameTypes.h"
#include "Game/Replay/SceneryDraws.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace {

static_assert(RunRecording::kFirstCharacter == kPlayerTypeFirst &&
                  RunRecording::kLastCharacter == kPlayerTypeLast,
              "a replay holds one of the game's characters");

// Room taken at launch, so that a run's recording does not allocate while it
// drives: about twenty minutes of steps, and the numbers and touches of as
// long a run. Driven runs draw 0.7 numbers a step and touch about 260 times a
// minute, so half as many numbers again as steps and three times the touches
// leave room for a busier road.
constexpr std::size_t kReservedSteps = 90 * 60 * 20;
constexpr std::size_t kReservedTouches = 1 << 14;
constexpr std::size_t kReservedNumbers = kReservedSteps * 3 / 2;
constexpr std::size_t kReservedCrashes = 16;
constexpr std::size_t kReservedContinues = 16;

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

// "crash in step 5", "crashes in steps 5, 9", "no crash".
std::string crashesText(const std::vector<std::uint32_t>& steps) {
  if (steps.empty()) return "no crash";
  std::string text = steps.size() == 1 ? "crash in step " : "crashes in steps ";
  for (std::size_t i = 0; i < steps.size(); ++i) text += (i ? ", " : "") + std::to_string(steps[i]);
  return text;
}

}  // namespace

RunReplays::RunReplays(engine::RandomSource& source) : source_(source) {
  recording_.stepSeconds.reserve(kReservedSteps);
  recording_.touches.reserve(kReservedTouches);
  recording_.numbers.reserve(kReservedNumbers);
  recording_.crashSteps.reserve(kReservedCrashes);
  recording_.continues.reserve(kReservedContinues);
}

std::uint32_t RunReplays::next() {
  // Outside the replayed run's work, and past its end, the screens draw fresh
  // numbers as they would in any launch.
  if (inRunWork_ && playedNumbers_ && !finished_) {
    const std::uint32_t number = playedNumbers_->next();
    if (!playedNumbers_->exhausted()) return number;
    // The run wants more than was recorded: it cannot match any more, and
    // fresh numbers rather than a source answering 0 for ever carry it on.
    finish();
  }
  const bool traffic = inRunWork_ && !SceneryDrawScope::active();
  const std::uint32_t number = traffic && rankedStream_ ? rankedStream_->next() : source_.next();
  if (inRunWork_ && recording_active_) recording_.numbers.push_back(number);
  return number;
}

void RunReplays::play(RunRecording recording) {
  playing_ = std::move(recording);
}

// Anything but the two reserved words is used as a path as it stands, so a file of one's own
// called "best" has to be given as "./best".
std::string RunReplays::replayPath(const std::string& name) {
  const std::string folder = engine::FileUtils::getInstance().getWritablePath();
  if (name == "best") return folder + kBestFile;
  if (name == "last") return folder + kLastFile;
  return name;
}

int RunReplays::runCreated(int playerType) {
  if (playing_) {
    // Only the first run of the launch is the replay's: a retry from its
    // result screen ends the replay, unchecked if it had not reached its end.
    if (started_) {
      if (!finished_) {
        left_ = true;
        finish();
      }
      watcherMovedOn_ = true;
      return playerType;
    }
    started_ = true;
    playedNumbers_ = std::make_unique<FileRandom>(playing_->numbers);
    return playing_->playerType;
  }
  const bool previousDrove = !recording_.stepSeconds.empty();
  recording_.clear();
  recording_.playerType = playerType;
  recording_active_ = true;
  rankedStream_.reset();
  if (ranked_)
    if (const auto seed = ranked_->runStarting(previousDrove)) rankedStream_.emplace(*seed);
  return playerType;
}

float RunReplays::stepStarting(long long step, float seconds, DataManager& manager) {
  if (!playing_) {
    if (recording_active_) recording_.stepSeconds.push_back(seconds);
    return seconds;
  }
  if (finished_) return seconds;
  const auto& steps = playing_->stepSeconds;
  // With 100 recorded steps, steps 0 to 99 are replayed and step 100 finishes the replay.
  if (step < 0 || static_cast<std::size_t>(step) >= steps.size()) {
    finish();  // drove past the recording without its last crash
    return seconds;
  }
  const auto& touches = playing_->touches;
  // Touches must be stored in step order, as the cursor stops at the first later one. Two touches
  // recorded at step 7 are both applied, in order, before step 7 gets its length.
  while (nextTouch_ < touches.size() && touches[nextTouch_].step <= step)
    applyTouch(manager, touches[nextTouch_++]);
  replayedSteps_ = step + 1;
  return steps[static_cast<std::size_t>(step)];
}

bool RunReplays::continueDue(long long step, RunContinue& what) {
  if (!playing_ || finished_) return false;
  const auto& continues = playing_->continues;
  // Hands out one continue per call and moves the cursor, so the same one is not given twice.
  if (nextContinue_ >= continues.size() || continues[nextContinue_].step > step) return false;
  what = continues[nextContinue_++].what;
  return true;
}

void RunReplays::touched(long long step, int controller, bool began) {
  if (!recording_active_) return;
  recording_.touches.push_back(
      {static_cast<std::uint32_t>(step), static_cast<std::uint8_t>(controller), began});
}

void RunReplays::continued(long long step, RunContinue what) {
  if (!recording_active_) return;
  recording_.continues.push_back({static_cast<std::uint32_t>(step), what});
}

void RunReplays::scored(int score) {
  if (playing_) {
    // Keeps the highest score reported: 3, 7, 5 leaves 7. The recording side does the same, so the
    // two can be compared.
    if (!finished_ && score > replayedScore_) replayedScore_ = score;
  } else if (recording_active_ && score > recording_.score) {
    recording_.score = score;
  }
}

void RunReplays::crashed(long long step) {
  if (playing_) {
    if (finished_) return;
    replayedCrashes_.push_back(static_cast<std::uint32_t>(step));
    // Past a crash the recording does not have, nothing more can match.
    if (!crashesMatchSoFar() || replayedCrashes_.size() >= playing_->crashSteps.size()) finish();
    return;
  }
  if (!recording_active_) return;
  recording_.crashSteps.push_back(static_cast<std::uint32_t>(step));
  // Kept at every crash: the run may yet be continued, or may not.
  save();
  if (ranked_ && rankedStream_) ranked_->runRecorded(recording_);
}

bool RunReplays::crashesMatchSoFar() const {
  const auto& recorded = playing_->crashSteps;
  // The size test comes first because std::equal would otherwise read past the end of a shorter
  // recorded list.
  return replayedCrashes_.size() <= recorded.size() &&
         std::equal(replayedCrashes_.begin(), replayedCrashes_.end(), recorded.begin());
}

void RunReplays::finish() {
  // Taken at this moment because next() stops drawing from the recorded numbers once finished_ is
  // set.
  ranOut_ = playedNumbers_ && playedNumbers_->exhausted();
  finished_ = true;
}

void RunReplays::save() {
  std::string error;
  if (!writeRunRecording(replayPath("last"), recording_, error))
    engine::logWarning("%s", error.c_str());
  std::string ignored;
  const auto best = readRunRecording(replayPath("best"), ignored);
  // A best file that is absent or unreadable counts as none and is written anew; an equal score
  // leaves the saved one in place.
  if (best && best->score >= recording_.score) return;
  if (!writeRunRecording(replayPath("best"), recording_, error))
    engine::logWarning("%s", error.c_str());
}

int RunReplays::checkReplay(bool stopIsFine) const {
  if (!playing_) return 0;
  const RunRecording& recorded = *playing_;
  // Comes before the comparison, as an unfinished or abandoned replay would differ from its
  // recording without meaning anything.
  if (!finished_ || left_) {
    std::fprintf(stopIsFine ? stdout : stderr,
                 "replay: stopped at step %lld of %zu, before the recorded end; nothing checked\n",
                 replayedSteps_, recorded.stepSeconds.size());
    return stopIsFine ? 0 : 1;
  }
  if (!ranOut_ && replayedCrashes_ == recorded.crashSteps && replayedScore_ == recorded.score) {
    std::printf("replay: matches the recording: score %d, %s\n", replayedScore_,
                crashesText(replayedCrashes_).c_str());
    return 0;
  }
  std::fprintf(stderr,
               "tarmaquest: the replay differs from its recording: score %d (recorded %d), %s "
               "(recorded %s)%s\n",
               replayedScore_, recorded.score, crashesText(replayedCrashes_).c_str(),
               crashesText(recorded.crashSteps).c_str(),
               ranOut_ ? "; it drew more random numbers than were recorded" : "");
  return 1;
}
