/*
 * Ties the shared Director to a clock and renderer owned by the harness. Time moves only when a
 * test asks: the clock is advanced first, then mainLoop runs one frame that sees the new time.
 */
#include "SceneHarness.h"

namespace engine::testing {

SceneHarness::SceneHarness() : SceneHarness(Options{}) {}

SceneHarness::SceneHarness(const Options& options) : options_(options) {
  Director& d = director();
  d.reset();
  d.setFrameSize(options.frameWidth, options.frameHeight);
  d.setDesignResolutionSize(options.designWidth, options.designHeight);
  d.setAnimationInterval(options.frameInterval);
  d.setMaxFrameDelta(options.maxFrameDelta);
  d.setClock(&clock_);
  d.setRenderer(&renderer_);
}

SceneHarness::~SceneHarness() {
  // The director was given pointers to clock_ and renderer_. This body runs before those members
  // are destroyed, so the reset happens while both exist.
  director().reset();
}

void SceneHarness::run(const RefPtr<Scene>& scene) {
  if (director().getRunningScene()) {
    director().replaceScene(scene);
  } else {
    director().runWithScene(scene);
  }
  step();
}

void SceneHarness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_.advance(options_.frameInterval);
    director().mainLoop();
  }
}

void SceneHarness::advance(double seconds) {
  // A little slack so that 1.0 s at 1/60 s is 60 frames, not 61.
  const double frames = seconds / options_.frameInterval;
  const int whole = static_cast<int>(frames);
  // Rounds up to whole frames: 0.06 s at 1/60 s is 3.6, so 4 frames.
  step(frames - whole > 1e-6 ? whole + 1 : whole);
}

void SceneHarness::stepBy(double seconds) {
  clock_.advance(seconds);
  director().mainLoop();
}

Node* SceneHarness::find(std::initializer_list<int> tagPath) {
  // An empty path gives the running scene itself.
  Node* node = scene();
  for (int tag : tagPath) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

}  // namespace engine::testing
