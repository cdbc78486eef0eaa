/*
 * Decides whether a submitted run is ranked, in two stages. checkRules tests the claim and the
 * recording's plain numbers, and its first failure becomes the verdict. Then replayRecording
 * drives the recording through the simulation, and checkRun compares the outcome with what was
 * sent. The replay has to feed steps, continues and touches in a fixed order, since a change there
 * would alter the score or the crash steps and refuse honest runs.
 */
#include "RunCheck.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "Game/Manager/DataManager.h"
#include "SeededRun.h"

namespace leaderboard {
namespace {

constexpr int kCharacters = 10;
// A float sum of the step times may come out a little above the clock that
// measured them.
constexpr double kClockSlackSeconds = 1.0;

void applyTouch(DataManager& manager, const RecordedTouch& touch) {
  if (touch.controller == 0)
    touch.began ? manager.leftTouchBegan() : manager.leftTouchEnded();
  else
    touch.began ? manager.rightTouchBegan() : manager.rightTouchEnded();
}

// The game screen's part in a continue: the video's end clears the road, the
// count-down's end lets the run drive again.
void applyContinue(DataManager& manager, RunContinue what) {
  if (what == RunContinue::Granted) manager.prepareRestart();
  if (what == RunContinue::Resumed) manager.restartGame();
}

Verdict refuse(int status, std::string reason) {
  return {false, status, std::move(reason), 0};
}

std::string stepsText(const std::vector<std::uint32_t>& steps) {
  std::string text;
  for (std::uint32_t step : steps) text += (text.empty() ? "" : ", ") + std::to_string(step);
  return text.empty() ? "none" : text;
}

std::optional<Verdict> checkRules(const RunRecording& recording, const RunClaim& claim) {
  const int character = recording.playerType;
  if (character < 1 || character > kCharacters)
    return refuse(400, "there is no character " + std::to_string(character));
  if (claim.missionsDone < 0 || claim.missionsDone >= kCharacters)
    return refuse(400, "missions done must be 0 to 9");
  // With 2 missions done, characters 1 to 3 pass and 4 is refused with 403.
  if (character > claim.missionsDone + 1)
    return refuse(403, "character " + std::to_string(character) + " is locked with " +
                           std::to_string(claim.missionsDone) + " missions done");
  if (recording.crashSteps.empty()) return refuse(422, "the run has not ended in a crash");
  // The test is written as a negated range so that a NaN, which fails every comparison, is refused
  // as well. The 0.999 leaves room for rounding: about 0.0111 s is the shortest step let through.
  for (float seconds : recording.stepSeconds)
    if (!(seconds >= kShortestStep * 0.999f && seconds <= kLongestStep)) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "a step of %.6f s is outside the game's clock (1/90 s to %.2f s)",
                    static_cast<double>(seconds), static_cast<double>(kLongestStep));
      return refuse(422, text);
    }
  // Only Granted entries count towards the limit; a Resumed belongs to the same continue.
  const auto granted = std::count_if(recording.continues.begin(), recording.continues.end(),
                                     [](const auto& c) { return c.what == RunContinue::Granted; });
  if (granted > 1)
    return refuse(422,
                  "a run may continue once, this one did " + std::to_string(granted) + " times");
  // The 0.0 start makes the sum a double, which keeps rounding small over many thousands of short
  // steps.
  const double gameSeconds =
      std::accumulate(recording.stepSeconds.begin(), recording.stepSeconds.end(), 0.0);
  // With 60 s since the token, up to 61 s of game time passes.
  if (gameSeconds > claim.secondsSinceToken + kClockSlackSeconds) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the run's %.1f s of game time came within %.1f s of its token", gameSeconds,
                  claim.secondsSinceToken);
    return refuse(422, text);
  }
  return std::nullopt;
}

}  // namespace

// Steps count from 0 here, unlike in drive in DailyRoad.cpp, and crashSteps uses the same count.
ReplayedRun replayRecording(const RunRecording& recording, const StreamSeed& seed) {
  SeededRun replay(seed, recording.playerType);
  DataManager& manager = replay.manager();
  ReplayedRun run;
  std::size_t nextTouch = 0, nextContinue = 0;
  const auto& touches = recording.touches;
  const auto& continues = recording.continues;
  for (std::size_t step = 0; step < recording.stepSeconds.size(); ++step) {
    // Continues go in before the touches of the same step, and both before its update. Comparing
    // with <= also applies an entry whose step has already passed, so it can't hold up those
    // behind it.
    for (; nextContinue < continues.size() && continues[nextContinue].step <= step; ++nextContinue)
      applyContinue(manager, continues[nextContinue].what);
    for (; nextTouch < touches.size() && touches[nextTouch].step <= step; ++nextTouch)
      applyTouch(manager, touches[nextTouch]);
    if (replay.update(recording.stepSeconds[step]))
      run.crashSteps.push_back(static_cast<std::uint32_t>(step));
    // Keeps the highest score seen after any step, so a later, lower value doesn't replace it.
    run.score = std::max(run.score, replay.counters().lastScore);
  }
  return run;
}

Verdict checkRun(const RunRecording& recording, const StreamSeed& seed, const RunClaim& claim) {
  // The rules come first because they are cheap, and they make sure the character is 1 to 10
  // before the simulation gets it.
  if (auto refused = checkRules(recording, claim)) return *refused;
  const ReplayedRun replayed = replayRecording(recording, seed);
  // Both must match exactly: an equal score with a crash one step off is still refused.
  if (replayed.score != recording.score || replayed.crashSteps != recording.crashSteps)
    return refuse(422, "the run does not replay on its road: score " +
                           std::to_string(replayed.score) + " (sent " +
                           std::to_string(recording.score) + "), crashes in steps " +
                           stepsText(replayed.crashSteps) + " (sent " +
                           stepsText(recording.crashSteps) + ")");
  return {true, 200, "", replayed.score};
}

}  // namespace leaderboard
