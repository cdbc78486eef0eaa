#include "RunMaker.h"

#include <algorithm>

#include "CallRecorder.h"
#include "Game/Manager/DataManager.h"
#include "InputScript.h"
#include "RunProver.h"
#include "SimRunner.h"

namespace leaderboard {
namespace {

constexpr float kStep = 1.0f / 90.0f;
// Let go after the steering ends, a run crashes within seconds; past this it
// is given up (and the server would refuse it for want of a crash).
constexpr long long kLetGoSteps = 90 * 120;

RecordedTouch touchOf(const InputEvent& event) {
  const bool left =
      event.event == ControllerEvent::LeftBegan || event.event == ControllerEvent::LeftEnded;
  const bool began =
      event.event == ControllerEvent::LeftBegan || event.event == ControllerEvent::RightBegan;
  // The simulation counts its first update as step 1, the game's file as 0.
  return {static_cast<std::uint32_t>(event.step - 1), static_cast<std::uint8_t>(left ? 0 : 1),
          began};
}

}  // namespace

RunRecording perfectRun(const StreamSeed& seed, int character, long long steps) {
  ProofResult proof;
  {
    ChaChaRandom stream(seed);
    const engine::ScopedRandomSource traffic(stream);
    proof = proveRun({character, steps, kStep, 1, {}, nullptr});
  }
  std::vector<InputEvent> input = proofInput(proof);
  ChaChaRandom stream(seed);
  const engine::ScopedRandomSource traffic(stream);
  auto manager = engine::RefPtr<DataManager>::adopt(DataManager::create(character));
  CallRecorder recorder;
  recorder.attach(*manager);
  manager->initObjects();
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
    continues.beforeStep(*manager, step);
    if (continues.used() > usedBefore) {
      run.continues.push_back({at, RunContinue::Granted});
      resumeAt = step + kContinueCountdownSteps;
    }
    if (step == steps + 1)  // the steering is over: let go
      for (std::uint8_t side : {0, 1})
        if (held[side])
          input.insert(
              input.begin() + static_cast<long>(next),
              {step, side == 0 ? ControllerEvent::LeftEnded : ControllerEvent::RightEnded});
    for (; next < input.size() && input[next].step == step; ++next) {
      applyControllerEvent(*manager, input[next].event);
      const RecordedTouch touch = touchOf(input[next]);
      held[touch.controller] = touch.began;
      run.touches.push_back(touch);
    }
    const long long kills = recorder.counters().kills;
    manager->update(kStep);
    recorder.clearCalls();
    run.stepSeconds.push_back(kStep);
    run.score = std::max(run.score, recorder.counters().lastScore);
    if (recorder.counters().kills > kills) {
      run.crashSteps.push_back(at);
      if (continues.used() >= 1) break;  // the game keeps its file here
    }
  }
  return run;
}

}  // namespace leaderboard
