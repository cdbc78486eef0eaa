/*
 * Follows one touch at a time from press to release and fires the item it began on. The pressed
 * item is the state the touch handlers share: set when a touch is taken, dropped when it ends, is
 * cancelled or the menu leaves the scene. Entering registers the touch listener and joins the
 * scene's focus; leaving undoes both.
 */
#include "engine/nodes/Menu.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
  return create(std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
  auto menu = RefPtr<Menu>::adopt(new Menu());
  for (const RefPtr<MenuItem>& item : items) {
    if (item) menu->addChild(item);
  }
  return menu;
}

Menu::Menu() {
  const Size win = Director::getInstance().getWinSize();
  setPosition(win.width * 0.5f, win.height * 0.5f);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
}

void Menu::onEnter() {
  Node::onEnter();
  Node* root = this;
  while (root->getParent()) root = root->getParent();
  // Under a root that is not a Scene, focus_ stays null and the menu works by touch alone.
  if (auto* scene = dynamic_cast<Scene*>(root)) {
    focus_ = &MenuFocus::of(*scene);
    focus_->menuEntered(this);
  }
  if (listener_) return;
  listener_ = TouchOneByOneListener::create();
  listener_->setSwallowTouches(true);
  // The callbacks hold a plain pointer to this menu, so the listener has to be removed while the
  // menu lives; onExit does that.
  listener_->onTouchBegan = [this](const Touch& t) { return began(t); };
  listener_->onTouchMoved = [this](const Touch& t) { moved(t); };
  listener_->onTouchEnded = [this](const Touch& t) { ended(t); };
  listener_->onTouchCancelled = [this](const Touch& t) { cancelled(t); };
  TouchDispatcher::instance().addListener(listener_, this);
}

void Menu::onExit() {
  if (focus_) focus_->menuLeft(this);
  focus_ = nullptr;
  // A press under way ends without firing, so the item does not come back looking pressed.
  if (pressed_) {
    pressed_->unselected();
    pressed_.reset();
  }
  if (listener_) {
    TouchDispatcher::instance().removeListener(listener_.get());
    listener_.reset();
  }
  Node::onExit();
}

bool Menu::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
  const auto& children = getChildren();
  // Bounding boxes are in the menu's own space, so the point is converted to it first.
  const Vec2 local = convertToNodeSpace(worldPoint);
  // Topmost first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (item->getBoundingBox().containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::began(const Touch& touch) {
  // While one item is held, a second finger is turned down. Returning true claims the touch.
  if (!enabled_ || pressed_ || !isShownOnScreen()) return false;
  MenuItem* item = itemAt(touch.location);
  if (!item) return false;
  pressed_ = RefPtr<MenuItem>(item);
  item->selected();
  return true;
}

void Menu::moved(const Touch& touch) {
  // Disabling the menu during a press makes this null, so the next move releases the item's look.
  MenuItem* item = enabled_ ? itemAt(touch.location) : nullptr;
  if (item == pressed_.get()) {
    if (item && !item->isSelected()) item->selected();
    return;
  }
  // Sliding off the pressed item releases its look; sliding back presses it again.
  if (pressed_ && pressed_->isSelected()) pressed_->unselected();
}

void Menu::ended(const Touch& touch) {
  // The callback may remove the item or the whole menu: the local reference keeps the item alive,
  // and pressed_ is already empty if onExit runs.
  const RefPtr<MenuItem> item = std::move(pressed_);
  pressed_.reset();
  if (!item) return;
  // Read before unselected() ends the pressed look. A touch that slid off must have moved back on
  // to count.
  const bool onIt = item->isSelected() && itemAt(touch.location) == item.get();
  item->unselected();
  if (onIt && enabled_) item->activate();
}

void Menu::cancelled(const Touch&) {
  if (pressed_) pressed_->unselected();
  pressed_.reset();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const auto& children = getChildren();
  // Starting at minus one padding cancels the extra one the loop adds. Two items 40 wide with
  // padding 10 make 90, so their centres land at -25 and 25.
  float width = children.empty() ? 0 : -padding;
  for (const RefPtr<Node>& child : children) {
    width += child->getContentSize().width * child->getScaleX() + padding;
  }
  float x = -width * 0.5f;
  for (const RefPtr<Node>& child : children) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w * 0.5f, 0);
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  const auto& children = getChildren();
  float height = children.empty() ? 0 : -padding;
  for (const RefPtr<Node>& child : children) {
    height += child->getContentSize().height * child->getScaleY() + padding;
  }
  // Begins at the top edge and works down, so the first child is highest: two items 20 high with
  // padding 10 land at 15 and -15.
  float y = height * 0.5f;
  for (const RefPtr<Node>& child : children) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(0, y - h * 0.5f);
    y -= h + padding;
  }
}

}  // namespace engine
