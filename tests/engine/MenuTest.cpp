/*
 * These tests send made-up touches through a scene harness and judge menus by which callbacks ran
 * and in what order. In the shared fixture the menu sits on a layer whose own listener claims
 * every touch that reaches it, so a "modal" event means the menu let the touch pass, and a button
 * event without one means the menu took it. The toggle test builds a scene of its own, and the
 * layout test reads positions without running any.
 */
#include "engine/nodes/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

RefPtr<Node> look(float width, float height) {
  auto node = Node::create();
  node->setContentSize({width, height});
  return node;
}

// A scene with a swallowing "modal" layer holding a menu of two 40x20 buttons
// at (100, 100) and (200, 100), as the game's overlays are built.
struct MenuFixture {
  MenuFixture() {
    scene = Scene::create();
    modal = Layer::create();
    auto listener = TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further.
    listener->onTouchBegan = [this](const Touch&) {
      events.push_back("modal");
      return true;
    };
    engine::TouchDispatcher::instance().addListener(listener, modal.get());
    scene->addChild(modal);
    for (int i = 0; i < 2; ++i) {
      // The index is captured by value because the loop variable is gone by the time a button
      // fires. The captured this ties the callbacks to this very fixture, so it must not be copied
      // or moved.
      buttons.push_back(MenuItemImage::create(
          look(40, 20), look(40, 20), look(40, 20),
          [this, i](MenuItem*) { events.push_back("button" + std::to_string(i)); }));
      buttons.back()->setPosition(100 + 100.0f * static_cast<float>(i), 100);
    }
    menu = Menu::create({buttons[0], buttons[1]});
    // With the menu at the origin, the buttons' positions are also the coordinates to touch.
    menu->setPosition(0, 0);
    modal->addChild(menu);
    harness.run(scene);
  }

  // Declared first, the harness is destroyed last, after the fixture has let go of its nodes.
  SceneHarness harness;
  RefPtr<Scene> scene;
  RefPtr<Layer> modal;
  RefPtr<Menu> menu;
  std::vector<RefPtr<MenuItemImage>> buttons;
  std::vector<std::string> events;
};

TEST(Menu, PressShowsTheSelectedLookAndReleaseOnTheItemFires) {
  MenuFixture f;
  f.harness.touchBegan(0, {115, 105});  // edges belong to the button: 80..120
  EXPECT_TRUE(f.buttons[0]->isSelected());
  EXPECT_TRUE(f.buttons[0]->getSelectedImage()->isVisible());
  EXPECT_FALSE(f.buttons[0]->getNormalImage()->isVisible());
  EXPECT_TRUE(f.events.empty());
  // This is the button's exact corner, 100 + 20 and 100 + 10, so a release on the edge still
  // counts as on the item.
  f.harness.touchEnded(0, {120, 110});
  EXPECT_EQ(f.events, (std::vector<std::string>{"button0"}));
  EXPECT_TRUE(f.buttons[0]->getNormalImage()->isVisible());
}

TEST(Menu, SlidingOffBeforeReleaseFiresNothingAndSlidingBackPressesAgain) {
  MenuFixture f;
  f.harness.touchBegan(0, {100, 100});
  f.harness.touchMoved(0, {200, 100});  // onto the other button: it does not take over
  EXPECT_FALSE(f.buttons[0]->isSelected());
  EXPECT_FALSE(f.buttons[1]->isSelected());
  f.harness.touchEnded(0, {200, 100});
  EXPECT_TRUE(f.events.empty());

  // The second press leaves button 1 and returns to (205, 95), inside its 180..220 by 90..110. As
  // the first press fired nothing, the single event must come from this one.
  f.harness.touchBegan(1, {200, 100});
  f.harness.touchMoved(1, {300, 300});
  f.harness.touchMoved(1, {205, 95});
  f.harness.touchEnded(1, {205, 95});
  EXPECT_EQ(f.events, (std::vector<std::string>{"button1"}));
}

TEST(Menu, DisabledOrHiddenMenusAndItemsLeaveTheTouchToTheLayerBelow) {
  struct Case {
    const char* name;
    void (*setUp)(MenuFixture&);
  };
  const Case cases[] = {
      {"disabled item", [](MenuFixture& f) { f.buttons[0]->setEnabled(false); }},
      {"hidden item", [](MenuFixture& f) { f.buttons[0]->setVisible(false); }},
      {"disabled menu", [](MenuFixture& f) { f.menu->setEnabled(false); }},
      {"hidden menu", [](MenuFixture& f) { f.menu->setVisible(false); }},
      {"hidden parent", [](MenuFixture& f) { f.modal->setVisible(false); }},
      {"beside the items", [](MenuFixture&) {}},
  };
  // Each case gets a fresh fixture, so one case's change cannot leak into the next. In the hidden
  // parent case the layer's own listener still answers although the layer is invisible; only the
  // menu steps aside.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuFixture f;
    c.setUp(f);
    // The point (150, 100) lies in the gap between the buttons, which span 80..120 and 180..220.
    const Vec2 point = std::string(c.name) == "beside the items" ? Vec2{150, 100} : Vec2{100, 100};
    f.harness.tap(0, point);
    EXPECT_EQ(f.events, (std::vector<std::string>{"modal"}));
  }
  MenuFixture f;
  f.buttons[0]->setEnabled(false);
  EXPECT_TRUE(f.buttons[0]->getDisabledImage()->isVisible());
  EXPECT_FALSE(f.buttons[0]->getNormalImage()->isVisible());
}

TEST(Menu, ToggleAdvancesItsStateBeforeItsCallback) {
  SceneHarness harness;
  auto scene = Scene::create();
  std::vector<std::size_t> states;
  auto on = MenuItemImage::create(look(30, 30), nullptr, nullptr, nullptr);
  auto off = MenuItemImage::create(look(30, 30), nullptr, nullptr, nullptr);
  RefPtr<MenuItemToggle> toggle;
  toggle = MenuItemToggle::create({on, off}, [&](MenuItem* sender) {
    states.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
  });
  // Starting on the last state makes the first tap wrap round to 0 and the second go on to 1. A
  // callback run before the change would have recorded 1 and then 0.
  toggle->setSelectedIndex(1);
  EXPECT_EQ(toggle->getSelectedItem(), off.get());
  auto menu = Menu::create({toggle});
  scene->addChild(menu);
  harness.run(scene);
  const Vec2 centre{240, 160};  // a new menu stands at the window's centre
  harness.tap(0, centre);
  harness.tap(0, centre);
  EXPECT_EQ(states, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(toggle->getChildrenCount(), 1u);  // only the current state is shown
}

TEST(Menu, HorizontalLayoutCentresTheRowWithPadding) {
  SceneHarness harness;
  auto wide = MenuItemImage::create(look(60, 20), nullptr, nullptr, nullptr);
  auto small = MenuItemImage::create(look(20, 20), nullptr, nullptr, nullptr);
  auto scaled = MenuItemImage::create(look(20, 20), nullptr, nullptr, nullptr);
  // Layout has to use the scaled width, 20 * 2 = 40, or the row would come out too narrow.
  scaled->setScale(2);
  auto menu = Menu::create({wide, small, scaled});
  menu->alignItemsHorizontallyWithPadding(15);
  // 60 + 15 + 20 + 15 + 40 = 150 wide, from -75 to 75.
  EXPECT_EQ(wide->getPositionX(), -45);
  // Positions are centres: the wide item spans -75 to -15, this one 0 to 20 and the scaled one 35
  // to 75.
  EXPECT_EQ(small->getPositionX(), 10);
  EXPECT_EQ(scaled->getPositionX(), 55);
  EXPECT_EQ(scaled->getPositionY(), 0);
}

TEST(Menu, ACallbackThatTearsTheMenuDownIsSafe) {
  MenuFixture f;
  // A raw pointer, because a counted one held in the button's callback would keep the layer alive
  // and the removal would destroy nothing.
  Layer* modal = f.modal.get();
  f.buttons[0]->setCallback([&f, modal](MenuItem*) {
    modal->removeFromParent();  // the last reference: the scene's
    f.events.push_back("closed");
  });
  // With the fixture's references dropped, removing the layer frees the button while its own
  // callback is running. The callback still uses its captured f afterwards, so the captures have
  // to outlive the removal.
  f.modal.reset();
  f.menu.reset();
  f.buttons.clear();
  f.harness.tap(0, {100, 100});
  // The second tap finds neither the menu nor the layer's listener, so no further event is added.
  f.harness.tap(0, {100, 100});
  EXPECT_EQ(f.events, (std::vector<std::string>{"closed"}));
}

}  // namespace
