/*
 * Keeps the enabled and pressed state of buttons and runs their callbacks. The image button maps
 * that state to one visible child, while the toggle keeps just its current item as a child and
 * passes the state on to it. Overrides call the base method to store the flag before they refresh
 * what is shown. A menu calls selected, unselected and activate as a touch proceeds.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

// --- MenuItem ------------------------------------------------------------------

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
}

void MenuItem::selected() {
  selected_ = true;
}

void MenuItem::unselected() {
  selected_ = false;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may drop the last other reference to this item; this one keeps it alive until the
  // call returns.
  const RefPtr<Node> keepAlive(this);
  // A copy: the callback may replace itself or tear the menu down.
  const Callback callback = callback_;
  callback(this);
}

// --- MenuItemImage ---------------------------------------------------------------

RefPtr<MenuItemImage> MenuItemImage::create(const RefPtr<Node>& normal,
                                            const RefPtr<Node>& selected,
                                            const RefPtr<Node>& disabled, Callback callback) {
  if (!normal) {
    ENGINE_ASSERT_FAILED("an image button needs a normal image");
    return nullptr;
  }
  return RefPtr<MenuItemImage>::adopt(
      new MenuItemImage(normal, selected, disabled, std::move(callback)));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                            const std::string& selectedFile,
                                            const std::string& disabledFile, Callback callback) {
  auto load = [](const std::string& file) -> RefPtr<Node> {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
  };
  RefPtr<Node> normal = load(normalFile);
  // Returning here keeps a failed load from reaching the assertion in the other create. A selected
  // or disabled image that fails to load is passed on as null and treated as absent.
  if (!normal) return nullptr;
  return create(normal, load(selectedFile), load(disabledFile), std::move(callback));
}

MenuItemImage::MenuItemImage(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                             Callback callback)
    : MenuItem(std::move(callback)),
      normal_(std::move(normal)),
      selected_(std::move(selected)),
      disabled_(std::move(disabled)) {
  setContentSize(normal_->getContentSize());
  // All the looks stay attached and only their visibility changes. A zero anchor and position line
  // up their lower-left corners with the item's, whatever anchor they came with.
  for (Node* look : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (!look) continue;
    look->setAnchorPoint({0, 0});
    look->setPosition(0, 0);
    addChild(look);
  }
  showLook();
}

void MenuItemImage::showLook() {
  Node* shown = normal_.get();
  if (!isEnabled() && disabled_) shown = disabled_.get();
  // Needs the enabled state too, so a disabled item that is still pressed does not show its
  // selected look.
  if (isEnabled() && isSelected() && selected_) shown = selected_.get();
  for (Node* look : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (look) look->setVisible(look == shown);
  }
}

void MenuItemImage::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showLook();
}

void MenuItemImage::selected() {
  MenuItem::selected();
  showLook();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  showLook();
}

// --- MenuItemToggle --------------------------------------------------------------

RefPtr<MenuItemToggle> MenuItemToggle::create(std::vector<RefPtr<MenuItem>> items,
                                              Callback callback) {
  // Nulls go first, so a list of nothing but nulls is rejected as empty. After this the toggle can
  // use its items without checking them.
  std::erase(items, nullptr);
  if (items.empty()) {
    ENGINE_ASSERT_FAILED("a toggle needs at least one item");
    return nullptr;
  }
  return RefPtr<MenuItemToggle>::adopt(new MenuItemToggle(std::move(items), std::move(callback)));
}

MenuItemToggle::MenuItemToggle(std::vector<RefPtr<MenuItem>> items, Callback callback)
    : MenuItem(std::move(callback)), items_(std::move(items)) {
  setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
  if (index >= items_.size()) {
    ENGINE_ASSERT_FAILED("toggle index %zu of %zu items", index, items_.size());
    return;
  }
  // During construction the current item has not been added yet, so there is nothing to remove.
  // Later, items_ keeps the removed item alive for its next turn.
  if (MenuItem* current = getSelectedItem(); current && current->getParent() == this) {
    removeChild(current, false);
  }
  index_ = index;
  MenuItem* item = items_[index_].get();
  setContentSize(item->getContentSize());
  // The content size must already be the new item's, as the position is its centre.
  item->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
  addChild(item);
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  // Hidden items are updated too, so one that is switched in later has the right state.
  for (const RefPtr<MenuItem>& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  items_[index_]->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  items_[index_]->unselected();
}

void MenuItemToggle::activate() {
  // The base method checks this as well, but only after the index would have moved.
  if (!isEnabled()) return;
  // Wraps around: with three items, index 2 goes to (2 + 1) % 3 = 0. Moving before the callback
  // lets it read the new index. Only the toggle's own callback fires, not the inner item's. Menu
  // releases the item before activating it, so the outgoing item is not left selected.
  setSelectedIndex((index_ + 1) % items_.size());
  MenuItem::activate();
}

}  // namespace engine
