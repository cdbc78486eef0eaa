#include "Scenes/GameControls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SceneHarness.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"

namespace {

using engine::KeyTouch;
using engine::Vec2;

// A 568 x 320 screen whose running scene has a menu of three 40 x 20 buttons
// side by side, and the game screen's table over it.
struct GameKeys {
  GameKeys() : harness(wideScreen()) {
    scene = engine::Scene::create();
    for (int i = 0; i < 3; ++i) {
      auto look = engine::Node::create();
      look->setContentSize({40, 20});
      buttons.push_back(engine::MenuItemImage::create(look, nullptr, nullptr, nullptr));
      buttons.back()->setPosition(100 + 100.0f * static_cast<float>(i), 200);
    }
    auto menu = engine::Menu::create({buttons[0], buttons[1], buttons[2]});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    keys = GameControls::table(*scene, {.canSteer = [this] { return steering; },
                                        .pause = [this] { return pause; },
                                        .retry = [this] { return retry; }});
    harness.run(scene);
  }
  static engine::testing::SceneHarness::Options wideScreen() {
    engine::testing::SceneHarness::Options options;
    options.frameWidth = 1136;
    return options;
  }
  std::optional<KeyTouch> touch(const std::string& input) const {
    const auto entry = keys.find(input);
    return entry ? keys.resolve(*entry) : std::nullopt;
  }
  // What a press of `input` does when it touches nothing.
  void command(const std::string& input) const {
    const auto entry = keys.find(input);
    ASSERT_TRUE(entry) << input;
    EXPECT_TRUE(keys.command(*entry)) << input;
  }
  int focused() const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (engine::MenuFocus::of(*scene).getFocused() == buttons[i].get())
        return static_cast<int>(i);
    return -1;
  }

  engine::testing::SceneHarness harness;
  engine::RefPtr<engine::Scene> scene;
  std::vector<engine::RefPtr<engine::MenuItemImage>> buttons;
  engine::KeyTouchTable keys;
  bool steering = true;
  std::optional<KeyTouch> pause;
  std::optional<KeyTouch> retry;
};

// While a run takes steering every steering input holds its controller,
// inside that controller's touch area (the lower half, from the side edge
// past the image's centre 87 in), on the window as it is.
TEST(GameControls, SteeringInputsHoldTheControllersWhileARunSteers) {
  GameKeys game;
  const engine::Size win = game.harness.director().getVisibleSize();
  ASSERT_FLOAT_EQ(win.width, 568);
  const Vec2 left = GameControls::leftControllerPoint(win);
  const Vec2 right = GameControls::rightControllerPoint(win);
  for (const char* input : {"Left", "A", "Pad Left", "Pad Stick Left"})
    EXPECT_EQ(game.touch(input), KeyTouch::hold(left)) << input;
  for (const char* input : {"Right", "D", "Pad Right", "Pad Stick Right"})
    EXPECT_EQ(game.touch(input), KeyTouch::hold(right)) << input;
  EXPECT_EQ(game.keys.find("Left"), game.keys.find("Pad Stick Left"));
  EXPECT_TRUE(left.x <= 87 && left.y < win.height / 2) << left.x << "," << left.y;
  EXPECT_TRUE(right.x >= win.width - 87 && right.y < win.height / 2) << right.x;

  game.steering = false;
  for (const char* input : {"Left", "D", "Pad Right", "Pad Stick Left"})
    EXPECT_FALSE(game.touch(input)) << input << " touches nothing while no run steers";
}

// Off the road the same inputs move the highlight, as Tab, Shift+Tab, Up and
// Down (pad and stick alike) do everywhere; the press keys tap the
// highlighted button's centre.
TEST(GameControls, WhereNothingSteersTheSideKeysMoveTheHighlightAndThePressKeysTapIt) {
  GameKeys game;
  game.steering = false;
  for (const char* input : {"Space", "Return", "Keypad Enter", "Pad A"})
    EXPECT_FALSE(game.touch(input)) << input << " with nothing highlighted";
  struct Move {
    const char* input;
    int focused;
  };
  const Move moves[] = {{"Tab", 0},
                        {"Down", 1},
                        {"Pad Down", 2},
                        {"Pad Stick Down", 0},
                        {"Right", 1},
                        {"D", 2},
                        {"Pad Right", 0},
                        {"Shift+Tab", 2},
                        {"Up", 1},
                        {"Pad Up", 0},
                        {"Pad Stick Up", 2},
                        {"Left", 1},
                        {"A", 0},
                        {"Pad Stick Left", 2}};
  for (const Move& move : moves) {
    game.command(move.input);
    EXPECT_EQ(game.focused(), move.focused) << move.input;
  }
  for (const char* input : {"Space", "Return", "Keypad Enter", "Pad A"})
    EXPECT_EQ(game.touch(input), KeyTouch::tap({300, 200})) << input;
}

// P, Escape and the pad's Start and B tap wherever the screen says its pause
// (or resume) button is, R its retry button, and nothing while it has none.
TEST(GameControls, PauseAndRetryInputsFollowTheScreen) {
  GameKeys game;
  for (const char* input : {"P", "Escape", "Pad Start", "Pad B", "R"})
    EXPECT_FALSE(game.touch(input)) << input;
  game.pause = KeyTouch::tap({30, 280});
  game.retry = KeyTouch::tap({400, 27});
  for (const char* input : {"P", "Escape", "Pad Start", "Pad B"})
    EXPECT_EQ(game.touch(input), game.pause) << input;
  EXPECT_EQ(game.touch("R"), game.retry);
}

}  // namespace
