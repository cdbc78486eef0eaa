#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/InputMapper.h"
#include "engine/platform/sdl/KeyBindings.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::sdl::InputMapper;
using engine::sdl::KeyAction;

struct Event {
  TouchPhase phase;
  int id;
  Vec2 location;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << static_cast<int>(e.phase) << '#' << e.id << '@' << e.location.x << ','
             << e.location.y;
}

class Recorder final : public engine::sdl::TouchSink {
 public:
  void touch(TouchPhase phase, int id, Vec2 location) override {
    events.push_back({phase, id, location});
  }
  std::vector<Event> events;
};

class InputMapperTest : public ::testing::Test {
 protected:
  InputMapperTest() {
    mapper.setPoints({Vec2{60, 60}, Vec2{420, 60}, Vec2{450, 290}});
    mapper.setScreenCentre({240, 160});
  }
  Recorder sink;
  InputMapper mapper{sink};
};

TEST_F(InputMapperTest, MouseIsTouchZeroOnlyWhileTheButtonIsDown) {
  mapper.mouseMoved({1, 1});  // hovering is no touch
  mapper.mouseDown({10, 20});
  mapper.mouseDown({11, 20});  // a second button changes nothing
  mapper.mouseMoved({30, 40});
  mapper.mouseUp({35, 45});
  mapper.mouseMoved({50, 50});
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Began, 0, {10, 20}},
                                             {TouchPhase::Moved, 0, {30, 40}},
                                             {TouchPhase::Ended, 0, {35, 45}}}));
}

// Fingers keep one id each while down, never the mouse's, and a lifted
// finger's id is free for the next one.
TEST_F(InputMapperTest, FingersAreTouchesOfTheirOwn) {
  mapper.fingerDown(9000, {1, 1});
  mapper.fingerDown(7, {2, 2});
  mapper.fingerMoved(9000, {3, 3});
  mapper.fingerUp(9000, {4, 4});
  mapper.fingerDown(42, {5, 5});
  mapper.fingerUp(8, {6, 6});  // never went down
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Began, 1, {1, 1}},
                                             {TouchPhase::Began, 2, {2, 2}},
                                             {TouchPhase::Moved, 1, {3, 3}},
                                             {TouchPhase::Ended, 1, {4, 4}},
                                             {TouchPhase::Began, 1, {5, 5}}}));
}

// Left and A hold one controller: it lets go when the last of them is up.
// Auto-repeat adds nothing.
TEST_F(InputMapperTest, SteeringKeysHoldTheControllers) {
  mapper.keyDown(KeyAction::SteerLeft, false);
  mapper.keyDown(KeyAction::SteerLeft, true);
  mapper.keyDown(KeyAction::SteerLeft, false);  // A as well as Left
  mapper.keyUp(KeyAction::SteerLeft);
  mapper.keyDown(KeyAction::SteerRight, false);
  mapper.keyUp(KeyAction::SteerLeft);
  mapper.keyUp(KeyAction::SteerRight);
  mapper.keyUp(KeyAction::SteerRight);  // stray release
  EXPECT_EQ(sink.events,
            (std::vector<Event>{{TouchPhase::Began, InputMapper::kLeftKeyId, {60, 60}},
                                {TouchPhase::Began, InputMapper::kRightKeyId, {420, 60}},
                                {TouchPhase::Ended, InputMapper::kLeftKeyId, {60, 60}},
                                {TouchPhase::Ended, InputMapper::kRightKeyId, {420, 60}}}));
}

TEST_F(InputMapperTest, TapKeysTapTheCentreAndThePauseButton) {
  mapper.keyDown(KeyAction::TapCentre, false);
  mapper.keyDown(KeyAction::TapPause, false);
  mapper.keyDown(KeyAction::TapPause, true);
  EXPECT_EQ(sink.events,
            (std::vector<Event>{{TouchPhase::Began, InputMapper::kCentreKeyId, {240, 160}},
                                {TouchPhase::Ended, InputMapper::kCentreKeyId, {240, 160}},
                                {TouchPhase::Began, InputMapper::kPauseKeyId, {450, 290}},
                                {TouchPhase::Ended, InputMapper::kPauseKeyId, {450, 290}}}));
}

// A key held while its point moves (another screen) lifts where it went down,
// and a key with no point named does nothing.
TEST_F(InputMapperTest, HeldKeyLiftsWhereItWentDown) {
  mapper.keyDown(KeyAction::SteerLeft, false);
  mapper.setPoints({});
  mapper.keyUp(KeyAction::SteerLeft);
  mapper.keyDown(KeyAction::SteerRight, false);
  mapper.keyDown(KeyAction::TapPause, false);
  mapper.keyUp(KeyAction::SteerRight);
  EXPECT_EQ(sink.events,
            (std::vector<Event>{{TouchPhase::Began, InputMapper::kLeftKeyId, {60, 60}},
                                {TouchPhase::Ended, InputMapper::kLeftKeyId, {60, 60}}}));
}

// After focus loss the releases go elsewhere: everything down is cancelled,
// and the next press starts afresh.
TEST_F(InputMapperTest, CancelAllLetsGoOfEverythingDown) {
  mapper.mouseDown({1, 1});
  mapper.fingerDown(5, {2, 2});
  mapper.keyDown(KeyAction::SteerRight, false);
  sink.events.clear();
  mapper.cancelAll();
  mapper.keyUp(KeyAction::SteerRight);
  mapper.mouseUp({1, 1});
  mapper.keyDown(KeyAction::SteerRight, false);
  EXPECT_EQ(sink.events,
            (std::vector<Event>{{TouchPhase::Cancelled, 0, {1, 1}},
                                {TouchPhase::Cancelled, 1, {2, 2}},
                                {TouchPhase::Cancelled, InputMapper::kRightKeyId, {420, 60}},
                                {TouchPhase::Began, InputMapper::kRightKeyId, {420, 60}}}));
}

TEST(KeyBindingsTest, DesktopKeys) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    KeyAction action;
  };
  const Case cases[] = {
      {SDLK_LEFT, 0, KeyAction::SteerLeft},
      {SDLK_a, 0, KeyAction::SteerLeft},
      {SDLK_RIGHT, 0, KeyAction::SteerRight},
      {SDLK_d, KMOD_LSHIFT, KeyAction::SteerRight},
      {SDLK_SPACE, 0, KeyAction::TapCentre},
      {SDLK_RETURN, 0, KeyAction::TapCentre},
      {SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen},
      {SDLK_F11, 0, KeyAction::ToggleFullscreen},
      {SDLK_p, 0, KeyAction::TapPause},
      {SDLK_ESCAPE, 0, KeyAction::TapPause},
      {SDLK_q, 0, KeyAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::sdl::keyActionFor(c.key, c.modifiers), c.action) << SDL_GetKeyName(c.key);
  }
}

}  // namespace
