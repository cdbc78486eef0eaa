/*
 * Finds or makes the road of a day, and scores a given steering on a seed. dailyRoad asks the
 * storage first and proves a new road when there is none. The proof's steering and one sent as
 * text both go through drive, so their scores are comparable.
 */
#include "DailyRoad.h"

#include <mutex>

#include "Game/Replay/RunRandom.h"
#include "InputScript.h"
#include "SeededRun.h"
#include "SimRunner.h"
#include "Tickets.h"
#include "engine/base/Log.h"

namespace leaderboard {
namespace {

constexpr int kCharacters = 10;
constexpr int kContinues = 1;
constexpr float kStep = 1.0f / 90.0f;

std::string steeringText(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& event : events) text += formatInputEvent(event);
  return text;
}

int drive(const StreamSeed& seed, int character, const std::vector<InputEvent>& input,
          long long steps) {
  SeededRun run(seed, character);
  ContinueGranter continues(kContinues);
  std::size_t next = 0;
  // Steps count from 1, and the run stops early once the continues are used up.
  for (long long step = 1; step <= steps && !continues.isOver(run.manager()); ++step) {
    continues.beforeStep(run.manager(), step);
    // Events for a step go in before its update. They are taken in order and matched by equal
    // step, so the input must be sorted by step.
    for (; next < input.size() && input[next].step == step; ++next)
      applyControllerEvent(run.manager(), input[next].event);
    run.update(kStep);
  }
  return run.counters().lastScore;
}

// The best of the characters' proofs, each kept only when its steering
// reaches the score it claims.
DailyRoad proveRoad(const std::string& day, const std::string& seedText, long long steps) {
  const StreamSeed seed = *parseStreamSeed(seedText);
  DailyRoad road{day, seedText, -1, 1, ""};
  for (int character = 1; character <= kCharacters; ++character) {
    const std::vector<InputEvent> input = provenSteering(seed, character, steps, kStep, kContinues);
    const int score = drive(seed, character, input, steps);
    // Starting from -1 lets a score of 0 win, and on a tie the lower character stays.
    if (score <= road.bestScore) continue;
    road.bestScore = score;
    road.bestCharacter = character;
    road.bestSteering = steeringText(input);
  }
  return road;
}

}  // namespace

DailyRoad dailyRoad(Storage& storage, const std::string& day, long long proofSteps) {
  if (auto road = storage.daily(day)) return *road;
  // One proof at a time in this server; another server may race it, and the
  // storage keeps whichever came first.
  static std::mutex proving;
  const std::lock_guard lock(proving);
  // Looked up again under the lock, since a thread that waited here may find the road already
  // proven.
  if (auto road = storage.daily(day)) return *road;
  engine::logWarning("leaderboard: proving the daily road of %s", day.c_str());
  // The stored road is returned rather than the one just proven, as they may differ.
  return storage.keepDaily(proveRoad(day, newSeed(), proofSteps));
}

int driveSteering(const std::string& seed, int character, const std::string& steering,
                  long long steps) {
  const auto key = parseStreamSeed(seed);
  std::string error;
  const auto input = parseInputScript(steering, error);
  if (!key || !input) return -1;
  return drive(*key, character, *input, steps);
}

}  // namespace leaderboard
