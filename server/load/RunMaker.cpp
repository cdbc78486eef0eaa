#include "RunMaker.h"

#include <algorithm>

#include "InputScript.h"
#include "SeededRun.h"
#include "SimRunner.h"

namespace leaderboard {
namespace {

constexpr float kStep = 1.0f / 90.0f;
// Let go after the steering ends, a run crashes within seconds; past this it
// is given up (and the server would refuse it for want of a crash).
constexpr long long kLetGoSteps = 90 * 120;

}  // namespace

RunRecording perfectRun(const StreamSeed& seed, int character, long long steps) {
  std::vector<InputEvent> input = provenSteering(seed, character, steps, kStep, 1);
  SeededRun driven(seed, character);
  DataManager& manager = driven.manager();
  ContinueGranter continues(1);
  RunRecording run;
  run.playerType = character;
  std::size_t next = 0;
  bool held[2] = {false, false};
  long long resumeAt = -1;
  for (long long step = 1; step <= steps + kLetGoSteps; ++step) {
    const auto at = static_cast<std::uint32_t>(step - 1);
    if (step == resumeAt) run.continues.push_back({at, RunContinue::Resumed});
    const int usedBefore = continues.used();
    continues.beforeStep(manager, step);
    if (continues.used() > usedBefore) {
      run.continues.push_back({at, RunContinue::Granted});
      resumeAt = step + kContinueCountdownSteps;
    }
    if (step == steps + 1)  // the steering is over: let go
      for (const std::uint8_t side : {std::uint8_t{0}, std::uint8_t{1}})
        if (held[side])
          input.insert(
              input.begin() + static_cast<long>(next),
              {step, side == 0 ? ControllerEvent::LeftEnded : ControllerEvent::RightEnded});
    for (; next < input.size() && input[next].step == step; ++next) {
      applyControllerEvent(manager, input[next].event);
      const RecordedTouch touch = recordedTouch(input[next]);
      held[touch.controller] = touch.began;
      run.touches.push_back(touch);
    }
    const bool crashed = driven.update(kStep);
    run.stepSeconds.push_back(kStep);
    run.score = std::max(run.score, driven.counters().lastScore);
    if (crashed) {
      run.crashSteps.push_back(at);
      if (continues.used() >= 1) break;  // the game keeps its file here
    }
  }
  return run;
}

}  // namespace leaderboard
