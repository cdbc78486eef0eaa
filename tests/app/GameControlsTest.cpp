#include "App/GameControls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::KeyTouch;
using engine::Vec2;

// Every steering input holds its controller, inside that controller's touch
// area (the lower half, from the side edge past the image's centre 87 in);
// the start inputs tap the middle.
TEST(GameControls, SteeringAndStartInputs) {
  const engine::Size win{568, 320};
  const engine::KeyTouchTable keys = GameControls::table(win, {});
  struct Case {
    std::string input;
    KeyTouch touch;
  };
  const Case cases[] = {
      {"Left", KeyTouch::hold(GameControls::leftControllerPoint(win))},
      {"A", KeyTouch::hold(GameControls::leftControllerPoint(win))},
      {"Pad Left", KeyTouch::hold(GameControls::leftControllerPoint(win))},
      {"Pad Stick Left", KeyTouch::hold(GameControls::leftControllerPoint(win))},
      {"Right", KeyTouch::hold(GameControls::rightControllerPoint(win))},
      {"D", KeyTouch::hold(GameControls::rightControllerPoint(win))},
      {"Pad Right", KeyTouch::hold(GameControls::rightControllerPoint(win))},
      {"Pad Stick Right", KeyTouch::hold(GameControls::rightControllerPoint(win))},
      {"Space", KeyTouch::tap({284, 160})},
      {"Return", KeyTouch::tap({284, 160})},
      {"Pad A", KeyTouch::tap({284, 160})},
  };
  for (const Case& c : cases) {
    const auto entry = keys.find(c.input);
    ASSERT_TRUE(entry) << c.input;
    EXPECT_EQ(keys.resolve(*entry), c.touch) << c.input;
  }
  EXPECT_EQ(keys.find("Left"), keys.find("Pad Stick Left"));
  const Vec2 left = GameControls::leftControllerPoint(win);
  const Vec2 right = GameControls::rightControllerPoint(win);
  EXPECT_TRUE(left.x <= 87 && left.y < win.height / 2) << left.x << "," << left.y;
  EXPECT_TRUE(right.x >= win.width - 87 && right.y < win.height / 2) << right.x;
}

// P, Escape and the pad's Start tap wherever the screen says its pause (or
// resume) button is, and nothing while it has none.
TEST(GameControls, PauseInputsFollowTheScreen) {
  std::optional<Vec2> button;
  const engine::KeyTouchTable keys = GameControls::table({480, 320}, [&button] { return button; });
  for (const char* input : {"P", "Escape", "Pad Start"}) {
    const auto entry = keys.find(input);
    ASSERT_TRUE(entry) << input;
    button.reset();
    EXPECT_FALSE(keys.resolve(*entry)) << input;
    button = Vec2{30, 280};
    EXPECT_EQ(keys.resolve(*entry), KeyTouch::tap({30, 280})) << input;
  }
}

}  // namespace
