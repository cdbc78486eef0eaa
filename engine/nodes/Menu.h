#pragma once
// A group of buttons that takes the touches landing on its enabled, visible
// items, ahead of the listeners of nodes drawn below it. The pressed item
// shows its selected look; it fires when the touch is released on it. A
// disabled or hidden menu (or one inside a hidden node) takes nothing.
//
// A new menu stands at the centre of the window; items are placed around its
// origin. Colour and opacity pass on to the items.
//
// While it runs, a menu joins its scene's MenuFocus, so the keyboard and the
// game controller reach its items too; one that is not focusable (a button
// a player presses while doing something else) is left out of it.

#include <initializer_list>
#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuFocus;

class Menu : public Node {
 public:
  static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items = {});
  static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isFocusable() const { return focusable_; }
  void setFocusable(bool focusable) { focusable_ = focusable; }
  // Visible, and so are all its ancestors.
  bool isShownOnScreen() const;

  // Items side by side, `padding` apart, the row centred on the menu's origin.
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVerticallyWithPadding(float padding);

  void onEnter() override;
  void onExit() override;

 protected:
  Menu();

 private:
  MenuItem* itemAt(Vec2 worldPoint) const;
  bool began(const Touch& touch);
  void moved(const Touch& touch);
  void ended(const Touch& touch);
  void cancelled(const Touch& touch);

  RefPtr<TouchOneByOneListener> listener_;
  RefPtr<MenuItem> pressed_;
  MenuFocus* focus_ = nullptr;  // the scene's, while running
  bool enabled_ = true;
  bool focusable_ = true;
};

}  // namespace engine
