#pragma once
// The keyboard and the game controller as the desktop platform plays them on
// a screen under the scene harness: the platform's own input mapper into the
// engine's touch entry, pressing what the running scene's table answers now
// (nothing during a scene change), its held inputs asked again before every
// frame, the mouse's hover reaching the scene's highlight.

#include <string_view>

#include "SceneHarness.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/sdl/InputMapper.h"

class KeyPlayer final : public engine::sdl::TouchSink {
 public:
  explicit KeyPlayer(engine::testing::SceneHarness& harness) : harness_(harness) {}

  void down(std::string_view input) { mapper_.inputDown(input, engine::sdl::keyTouchesNow()); }
  void up(std::string_view input) { mapper_.inputUp(input); }
  void press(std::string_view input) {
    down(input);
    up(input);
  }
  // Frames of the harness, each after the mapper's look at the held inputs.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      mapper_.refresh(engine::sdl::keyTouchesNow());
      harness_.step();
    }
  }
  void advance(double seconds) { frames(static_cast<int>(seconds / harness_.frameInterval()) + 1); }

  void touch(engine::TouchPhase phase, int id, engine::Vec2 location) override {
    const engine::TouchPoint point{id, location};
    engine::TouchInput::instance().handle(phase, {&point, 1});
  }

 private:
  engine::testing::SceneHarness& harness_;
  engine::sdl::InputMapper mapper_{*this};
};
