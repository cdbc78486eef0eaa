#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/InputMapper.h"
#include "engine/platform/sdl/KeyBindings.h"

namespace {

using engine::KeyTouch;
using engine::KeyTouchTable;
using engine::TouchPhase;
using engine::Vec2;
using engine::sdl::InputMapper;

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
  void hover(Vec2 location) override { hovers.push_back(location); }
  std::vector<Event> events;
  std::vector<Vec2> hovers;
};

class InputMapperTest : public ::testing::Test {
 protected:
  InputMapperTest() {
    table.add({"Left", "A"}, KeyTouch::hold({60, 60}));
    table.add({"Right"}, KeyTouch::hold({420, 60}));
    table.add({"Space"}, KeyTouch::tap({240, 160}));
    table.add({"Pad Right"}, KeyTouch::swipe({400, 160}, {80, 160}));
    table.add({"P"}, [this]() -> std::optional<KeyTouch> {
      if (!pauseShown) return std::nullopt;
      return KeyTouch::tap({450, 290});
    });
  }
  Recorder sink;
  InputMapper mapper{sink};
  KeyTouchTable table;
  bool pauseShown = false;
  static constexpr int kHold0 = InputMapper::kFirstKeyId;
  static constexpr int kHold1 = InputMapper::kFirstKeyId + 1;
  static constexpr int kTap = InputMapper::kTapId;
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
  EXPECT_EQ(sink.hovers, (std::vector<Vec2>{{1, 1}, {50, 50}}));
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

// Left and A hold one finger: it lets go when the last of them is up. A press
// of an input already down (auto-repeat) adds nothing; stray releases and
// inputs the table does not name do nothing.
TEST_F(InputMapperTest, HoldsLastWhileAnyOfTheirInputsIsDown) {
  mapper.inputDown("Left", table);
  mapper.inputDown("Left", table);
  mapper.inputDown("A", table);
  mapper.inputUp("Left");
  mapper.inputDown("Right", table);
  mapper.inputDown("Q", table);
  mapper.inputUp("A");
  mapper.inputUp("Right");
  mapper.inputUp("Right");
  mapper.inputUp("Q");
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Began, kHold0, {60, 60}},
                                             {TouchPhase::Began, kHold1, {420, 60}},
                                             {TouchPhase::Ended, kHold0, {60, 60}},
                                             {TouchPhase::Ended, kHold1, {420, 60}}}));
}

// Taps and swipes are whole touches when the input goes down; a resolver is
// asked at each press, so the pause key taps only while its button is shown.
TEST_F(InputMapperTest, TapsAndSwipesHappenOnThePress) {
  mapper.inputDown("Space", table);
  mapper.inputDown("Space", table);  // auto-repeat
  mapper.inputUp("Space");
  mapper.inputDown("Pad Right", table);
  mapper.inputUp("Pad Right");
  mapper.inputDown("P", table);
  mapper.inputUp("P");
  pauseShown = true;
  mapper.inputDown("P", table);
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Began, kTap, {240, 160}},
                                             {TouchPhase::Ended, kTap, {240, 160}},
                                             {TouchPhase::Began, kTap, {400, 160}},
                                             {TouchPhase::Moved, kTap, {80, 160}},
                                             {TouchPhase::Ended, kTap, {80, 160}},
                                             {TouchPhase::Began, kTap, {450, 290}},
                                             {TouchPhase::Ended, kTap, {450, 290}}}));
}

// The scene (and its table) may change while a key is held: the hold lifts
// where it went down, and the new table's entries start holds of their own.
TEST_F(InputMapperTest, HeldKeyLiftsWhereItWentDownAfterTheTableChanges) {
  mapper.inputDown("Left", table);
  KeyTouchTable other;
  other.add({"A", "Left"}, KeyTouch::hold({10, 10}));
  mapper.inputDown("A", other);
  mapper.inputUp("Left");
  mapper.inputUp("A");
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Began, kHold0, {60, 60}},
                                             {TouchPhase::Began, kHold1, {10, 10}},
                                             {TouchPhase::Ended, kHold0, {60, 60}},
                                             {TouchPhase::Ended, kHold1, {10, 10}}}));
}

// A held input is asked again before each frame: its hold begins once its
// entry answers one (a steering key held as the run starts), lifts when the
// entry stops (paused), moves when the point does (lifted before it lands
// again, however many inputs hold it) and is made afresh for a new table.
// A press its entry has no touch for runs the entry's command instead.
TEST_F(InputMapperTest, HeldInputsFollowWhatTheirEntryAnswersBeforeEachFrame) {
  bool steering = false;
  Vec2 point{60, 60};
  int commands = 0;
  auto steer = [&]() -> std::optional<KeyTouch> {
    if (!steering) return std::nullopt;
    return KeyTouch::hold(point);
  };
  KeyTouchTable keys;
  keys.add({"Left", "A"}, steer, [&commands] { ++commands; });
  mapper.inputDown("Left", keys);
  mapper.refresh(keys);
  EXPECT_EQ(commands, 1);
  EXPECT_TRUE(sink.events.empty());

  steering = true;
  mapper.refresh(keys);
  mapper.inputDown("A", keys);
  mapper.refresh(keys);
  point = {70, 60};
  mapper.refresh(keys);
  steering = false;
  mapper.refresh(keys);
  steering = true;
  mapper.refresh(keys);
  KeyTouchTable next = keys;  // a copy is the same table
  mapper.refresh(next);
  KeyTouchTable fresh;
  fresh.add({"Left", "A"}, steer);
  mapper.refresh(fresh);
  mapper.inputUp("Left");
  mapper.inputUp("A");
  EXPECT_EQ(commands, 1) << "a press that holds runs no command";
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Began, kHold0, {60, 60}},
                                             {TouchPhase::Ended, kHold0, {60, 60}},
                                             {TouchPhase::Began, kHold0, {70, 60}},
                                             {TouchPhase::Ended, kHold0, {70, 60}},
                                             {TouchPhase::Began, kHold0, {70, 60}},
                                             {TouchPhase::Ended, kHold0, {70, 60}},
                                             {TouchPhase::Began, kHold0, {70, 60}},
                                             {TouchPhase::Ended, kHold0, {70, 60}}}));
}

// After focus loss the releases go elsewhere: everything down is cancelled,
// and the next press starts afresh.
TEST_F(InputMapperTest, CancelAllLetsGoOfEverythingDown) {
  mapper.mouseDown({1, 1});
  mapper.fingerDown(5, {2, 2});
  mapper.inputDown("Right", table);
  sink.events.clear();
  mapper.cancelAll();
  mapper.inputUp("Right");
  mapper.mouseUp({1, 1});
  mapper.inputDown("Right", table);
  EXPECT_EQ(sink.events, (std::vector<Event>{{TouchPhase::Cancelled, 0, {1, 1}},
                                             {TouchPhase::Cancelled, 1, {2, 2}},
                                             {TouchPhase::Cancelled, kHold0, {420, 60}},
                                             {TouchPhase::Began, kHold0, {420, 60}}}));
}

TEST(KeyTouchTableTest, ALaterEntryTakesTheInputOver) {
  KeyTouchTable table;
  table.add({"Left", "A"}, KeyTouch::hold({1, 1}));
  table.add({"A"}, KeyTouch::tap({2, 2}));
  ASSERT_TRUE(table.find("Left") && table.find("A"));
  EXPECT_EQ(table.resolve(*table.find("Left")), KeyTouch::hold({1, 1}));
  EXPECT_EQ(table.resolve(*table.find("A")), KeyTouch::tap({2, 2}));
  EXPECT_FALSE(table.find("B"));
  EXPECT_FALSE(table.resolve(7));
}

TEST(KeyBindingsTest, WindowKeysAndInputNames) {
  EXPECT_TRUE(engine::sdl::togglesFullscreen(SDLK_F11, 0));
  EXPECT_TRUE(engine::sdl::togglesFullscreen(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(engine::sdl::togglesFullscreen(SDLK_RETURN, 0));
  EXPECT_FALSE(engine::sdl::togglesFullscreen(SDLK_ESCAPE, KMOD_LALT));
  EXPECT_EQ(engine::sdl::keyName(SDLK_LEFT), "Left");
  EXPECT_EQ(engine::sdl::keyName(SDLK_a), "A");
  EXPECT_EQ(engine::sdl::keyName(SDLK_RETURN), "Return");
  // Shift makes Tab an input of its own, and no other key.
  EXPECT_EQ(engine::sdl::keyInputName(SDLK_TAB, KMOD_LSHIFT), "Shift+Tab");
  EXPECT_EQ(engine::sdl::keyInputName(SDLK_TAB, 0), "Tab");
  EXPECT_EQ(engine::sdl::keyInputName(SDLK_LEFT, KMOD_RSHIFT), "Left");
  EXPECT_EQ(engine::sdl::padButtonName(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "Pad Left");
  EXPECT_EQ(engine::sdl::padButtonName(SDL_CONTROLLER_BUTTON_START), "Pad Start");
  // Every name the platform gives a pad input is one the table documents.
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    const std::string_view name = engine::sdl::padButtonName(static_cast<Uint8>(button));
    if (name.empty()) continue;
    EXPECT_NE(std::find(std::begin(engine::kPadInputs), std::end(engine::kPadInputs), name),
              std::end(engine::kPadInputs))
        << name;
  }
}

// The stick presses past half way and lets go below a quarter; flipping across
// the centre in one event lets go of one side and presses the other.
TEST(KeyBindingsTest, LeftStickActsAsFourButtons) {
  struct Step {
    Uint8 axis;
    Sint16 value;
    std::vector<std::pair<std::string, bool>> changes;
  };
  const Step steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -10000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, -20000, {{"Pad Stick Left", true}}},
      {SDL_CONTROLLER_AXIS_LEFTX, -10000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, -4000, {{"Pad Stick Left", false}}},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {{"Pad Stick Right", true}}},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {{"Pad Stick Right", false}, {"Pad Stick Left", true}}},
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, {{"Pad Stick Left", false}}},
      {SDL_CONTROLLER_AXIS_LEFTY, 30000, {{"Pad Stick Down", true}}},
      {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},
  };
  engine::sdl::PadStick stick;
  for (const Step& step : steps) {
    std::vector<std::pair<std::string, bool>> changes;
    for (const auto& change : stick.axisMoved(step.axis, step.value))
      if (!change.input.empty()) changes.emplace_back(std::string(change.input), change.down);
    EXPECT_EQ(changes, step.changes) << "axis " << int(step.axis) << " at " << step.value;
  }
}

}  // namespace
