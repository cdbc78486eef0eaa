/*
 * Runs one seeded game a step at a time, plots the prover's steering for such a seed, and converts
 * controller events to the recording's form.
 */
#include "SeededRun.h"

#include "RunProver.h"

SeededRun::SeededRun(const StreamSeed& seed, int character)
    : stream_(seed),
      source_(stream_),
      manager_(engine::RefPtr<DataManager>::adopt(DataManager::create(character))) {
  // Attached before the first placement, so that calls made by initObjects are counted too.
  recorder_.attach(*manager_);
  manager_->initObjects();
}

bool SeededRun::update(float dt) {
  // The counter is cumulative, so only a rise across this update marks a crash.
  const long long killsBefore = recorder_.counters().kills;
  manager_->update(dt);
  recorder_.clearCalls();
  return recorder_.counters().kills > killsBefore;
}

std::vector<InputEvent> provenSteering(const StreamSeed& seed, int character, long long steps,
                                       float dt, int continues) {
  ChaChaRandom stream(seed);
  const engine::ScopedRandomSource traffic(stream);
  return proofInput(proveRun({character, steps, dt, continues, {}, nullptr}));
}

RecordedTouch recordedTouch(const InputEvent& event) {
  const bool left =
      event.event == ControllerEvent::LeftBegan || event.event == ControllerEvent::LeftEnded;
  const bool began =
      event.event == ControllerEvent::LeftBegan || event.event == ControllerEvent::RightBegan;
  // Step 1 becomes 0; the step must be at least 1.
  return {static_cast<std::uint32_t>(event.step - 1), static_cast<std::uint8_t>(left ? 0 : 1),
          began};
}
