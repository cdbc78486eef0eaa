#pragma once
// Drives a whole screen without a window: a virtual clock stepped frame by
// frame, a recording renderer, and touches injected through the engine's touch
// entry point. Each harness starts from a reset director and resets it again
// when it goes, so tests do not leak scenes, timers or listeners into each other.

#include <initializer_list>

#include "engine/input/TouchInput.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

class SceneHarness {
 public:
  struct Options {
    int frameWidth = 960;
    int frameHeight = 640;
    float designWidth = 480;
    float designHeight = 320;
    double frameInterval = 1.0 / 60;
    float maxFrameDelta = 0.1f;
  };

  SceneHarness();
  explicit SceneHarness(const Options& options);
  ~SceneHarness();
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  Director& director() { return Director::getInstance(); }
  RecordingRenderer& renderer() { return renderer_; }
  VirtualClock& clock() { return clock_; }
  double frameInterval() const { return options_.frameInterval; }

  // Runs `scene` and steps one frame, so that it has entered.
  void run(const RefPtr<Scene>& scene);
  Scene* scene() { return director().getRunningScene(); }

  // Frames of one frame interval each.
  void step(int frames = 1);
  // Frames of one interval until at least `seconds` have passed.
  void advance(double seconds);
  // One frame that took `seconds` of wall time (clamped like any other).
  void stepBy(double seconds);

  // Touches in design units.
  void touchBegan(int id, Vec2 point) { TouchInput::instance().began(id, point); }
  void touchMoved(int id, Vec2 point) { TouchInput::instance().moved(id, point); }
  void touchEnded(int id, Vec2 point) { TouchInput::instance().ended(id, point); }
  void touchCancelled(int id, Vec2 point) { TouchInput::instance().cancelled(id, point); }
  void tap(int id, Vec2 point) {
    touchBegan(id, point);
    touchEnded(id, point);
  }

  // Follows child tags down from the running scene; null when one is missing.
  Node* find(std::initializer_list<int> tagPath);
  template <typename T>
  T* find(std::initializer_list<int> tagPath) {
    return dynamic_cast<T*>(find(tagPath));
  }

 private:
  Options options_;
  VirtualClock clock_;
  RecordingRenderer renderer_;
};

}  // namespace engine::testing
