#include "engine/nodes/MenuFocus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/nodes/Menu.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

RefPtr<Node> look() {
  auto node = Node::create();
  node->setContentSize({40, 20});
  return node;
}

// Two menus, drawn in this order: "left" with buttons at (100, 100) and
// (200, 100), the second disabled; "right" with one at (300, 100) where the
// highlight starts. Every 40 x 20 button notes its presses.
struct FocusFixture {
  FocusFixture() {
    scene = Scene::create();
    left = addMenu({button("a", {100, 100}), button("b", {200, 100})}, 1);
    right = addMenu({button("c", {300, 100})}, 2);
    buttons[1]->setEnabled(false);
    buttons[2]->setFocusFirst(true);
    harness.run(scene);
  }
  RefPtr<MenuItemImage> button(const std::string& name, Vec2 at) {
    auto item = MenuItemImage::create(look(), nullptr, nullptr,
                                      [this, name](MenuItem*) { pressed.push_back(name); });
    item->setPosition(at);
    buttons.push_back(item);
    return item;
  }
  RefPtr<Menu> addMenu(std::initializer_list<RefPtr<MenuItem>> items, int z) {
    auto menu = Menu::create(items);
    menu->setPosition(0, 0);
    scene->addChild(menu, z);
    return menu;
  }
  MenuFocus& focus() { return engine::MenuFocus::of(*scene); }
  // The highlighted button's index, or -1.
  int focused() {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (focus().getFocused() == buttons[i].get()) return static_cast<int>(i);
    return -1;
  }
  // A press through the highlight, delivered as the platform delivers a tap.
  void press() {
    const std::optional<KeyTouch> tap = focus().press();
    ASSERT_TRUE(tap);
    harness.tap(109, tap->from);
  }

  SceneHarness harness;
  RefPtr<Scene> scene;
  RefPtr<Menu> left;
  RefPtr<Menu> right;
  std::vector<RefPtr<MenuItemImage>> buttons;
  std::vector<std::string> pressed;
};

// The bounds of what the last frame drew in the highlight's line colour.
std::optional<Rect> outline(SceneHarness& harness) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  bool any = false;
  for (const RenderPass& pass : harness.renderer().lastFrame().passes) {
    for (const Quad& quad : pass.quads()) {
      for (const QuadVertex& v : quad) {
        const Color4B line = MenuFocus::kLineColor;
        if (v.color.r != line.r || v.color.g != line.g || v.color.b != line.b) continue;
        any = true;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
      }
    }
  }
  if (!any) return std::nullopt;
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

TEST(MenuFocus, StartsOnItsMarkedItemAndStepsInDrawingOrderRoundTheEnds) {
  FocusFixture f;
  f.harness.step();
  EXPECT_EQ(f.focused(), 2);
  // Next from the last wraps to the first; the disabled button takes its turn.
  const int forward[] = {0, 1, 2, 0};
  for (int expected : forward) {
    f.focus().next();
    EXPECT_EQ(f.focused(), expected);
  }
  f.focus().previous();
  f.focus().previous();
  EXPECT_EQ(f.focused(), 1);
}

// A bright frame a unit outside the focused button (and no other) is drawn,
// and it goes with the focus.
TEST(MenuFocus, TheFocusedButtonAloneIsOutlined) {
  FocusFixture f;
  f.harness.step();
  const std::optional<Rect> onStart = outline(f.harness);
  ASSERT_TRUE(onStart);
  const float m = MenuFocus::kFrameMargin;
  EXPECT_FLOAT_EQ(onStart->getMinX(), 280 - m);
  EXPECT_FLOAT_EQ(onStart->getMaxX(), 320 + m);
  EXPECT_FLOAT_EQ(onStart->getMinY(), 90 - m);
  EXPECT_FLOAT_EQ(onStart->getMaxY(), 110 + m);
  f.focus().next();
  f.harness.step();
  const std::optional<Rect> moved = outline(f.harness);
  ASSERT_TRUE(moved);
  EXPECT_FLOAT_EQ(moved->getMinX(), 80 - m);
  EXPECT_FLOAT_EQ(moved->getMaxX(), 120 + m);
}

// Pressed through the highlight a button does what a tap does: it fires, and
// a disabled one refuses.
TEST(MenuFocus, APressIsATapOnTheHighlightedButton) {
  FocusFixture f;
  f.harness.step();
  f.press();
  f.focus().next();
  f.press();
  f.focus().next();
  f.press();
  EXPECT_EQ(f.pressed, (std::vector<std::string>{"c", "a"}));
  EXPECT_FALSE(MenuFocus::tapOn(f.buttons[1].get())) << "a disabled button cannot be pressed";
  EXPECT_EQ(MenuFocus::tapOn(f.buttons[0].get()), KeyTouch::tap({100, 100}));
}

// A menu that takes no touches (disabled, hidden, paused, gone) or is not
// focusable loses the highlight and is passed over; the start item takes it
// back once nothing else has it.
TEST(MenuFocus, OnlyUsableMenusHoldTheHighlight) {
  struct Case {
    const char* name;
    void (*off)(Menu&);
    void (*on)(Menu&);
  };
  const Case cases[] = {
      {"disabled", [](Menu& m) { m.setEnabled(false); }, [](Menu& m) { m.setEnabled(true); }},
      {"hidden", [](Menu& m) { m.setVisible(false); }, [](Menu& m) { m.setVisible(true); }},
      {"paused", [](Menu& m) { m.pause(); }, [](Menu& m) { m.resume(); }},
      {"not focusable", [](Menu& m) { m.setFocusable(false); },
       [](Menu& m) { m.setFocusable(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FocusFixture f;
    f.harness.step();
    c.off(*f.right);
    f.harness.step();
    EXPECT_EQ(f.focused(), -1);
    EXPECT_FALSE(f.focus().press());
    EXPECT_FALSE(outline(f.harness)) << "nothing outlined";
    f.focus().next();
    f.focus().next();
    f.focus().next();
    EXPECT_EQ(f.focused(), 0) << "the other menu's two buttons alone";
    c.on(*f.right);
    f.focus().previous();
    EXPECT_EQ(f.focused(), 2);
  }
  FocusFixture f;
  f.harness.step();
  f.right->removeFromParent();
  f.harness.step();
  EXPECT_EQ(f.focused(), -1);
  f.scene->addChild(f.right, 2);
  f.harness.step();
  EXPECT_EQ(f.focused(), 2) << "the start item is taken up again";
}

// The mouse passing over a button moves the highlight there (a disabled one
// too); beside every button it stays where it was.
TEST(MenuFocus, TheMouseOverAButtonMovesTheHighlight) {
  FocusFixture f;
  f.harness.step();
  f.focus().hover({195, 105});
  EXPECT_EQ(f.focused(), 1);
  f.focus().hover({250, 100});
  EXPECT_EQ(f.focused(), 1);
  f.focus().hover({81, 91});
  EXPECT_EQ(f.focused(), 0);
  f.right->setVisible(false);
  f.focus().hover({300, 100});
  EXPECT_EQ(f.focused(), 0) << "a hidden button takes no highlight";
}

}  // namespace
