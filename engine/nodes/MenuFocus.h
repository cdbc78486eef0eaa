#pragma once
// The button a scene's keyboard and game-controller player is on: one item of
// the scene's usable menus at a time (a menu that is running, enabled, shown
// and focusable; an item of it that is shown, enabled or not), outlined by a
// pulsing frame that the item carries while it has the focus. Moved along the
// items in drawing order and by the mouse passing over one; pressed as a
// finger would press it (a tap on its centre, through the touch path), so a
// press does exactly what a touch does there: the same sound, the same
// delays, the same refusals.
//
// Each scene has one (MenuFocus::of); its menus join it while they run.
// Where no item has the focus, it goes to the first usable item marked to
// start with (MenuItem::setFocusFirst), else waits for a move.

#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/scene/SceneExtension.h"

namespace engine {

class Menu;
class MenuItem;
class Node;
class Scene;

class MenuFocus final : public SceneExtension {
 public:
  // The frame's look: a white line this far outside the item, this thick,
  // on a dark edge a unit wider each side, pulsing between full and this
  // opacity once per period.
  static constexpr Color4B kLineColor{255, 255, 255, 255};
  static constexpr float kFrameMargin = 1;
  static constexpr float kFrameWidth = 2.5f;
  static constexpr std::uint8_t kFrameDimmest = 160;
  static constexpr float kPulsePeriod = 1.2f;

  // `scene`'s, made when first asked for.
  static MenuFocus& of(Scene& scene);
  // The same, or null while nothing has asked for it (no menu has run there).
  static MenuFocus* find(const Scene& scene);

  // Walks `root` (its scene, which owns it) for the drawing order.
  explicit MenuFocus(Node& root);
  ~MenuFocus() override;

  void menuEntered(Menu* menu);
  void menuLeft(Menu* menu);

  // Once a frame, before drawing: lets go of an item no longer usable, takes
  // up the start item when none has the focus, and pulses the frame.
  void update(float dt) override;

  // The next and the previous usable item in drawing order, wrapping around;
  // from none, the first and the last.
  void next();
  void previous();
  // The mouse over `point` (design units): the topmost usable item there
  // takes the focus; elsewhere nothing changes.
  void hover(Vec2 point);

  // The focused item while it is usable, else null.
  MenuItem* getFocused() const;
  // A tap on the focused item; nothing when none has the focus.
  std::optional<KeyTouch> press() const;
  // A tap on `item` while it can be pressed (usable and enabled), else nothing.
  static std::optional<KeyTouch> tapOn(const MenuItem* item);
  // Whether `item` can hold the focus now.
  static bool isUsable(const MenuItem& item);

 private:
  static void collect(const Node& node, std::vector<MenuItem*>& items);
  // Into `items_`, reused: the mouse's every move asks.
  const std::vector<MenuItem*>& usableItems();
  void step(int direction);
  void focus(MenuItem* item);
  void placeFrame();

  Node& root_;
  std::vector<Menu*> menus_;
  std::vector<MenuItem*> items_;
  RefPtr<MenuItem> focused_;
  RefPtr<Node> frame_;
  Size framedSize_;
  float pulse_ = 0;
};

}  // namespace engine
