#pragma once
// Buttons for menus. An item is pressed (selected) while a touch that began on
// it stays on it, and fires its callback when that touch is released on it.
// Items are anchored at their centre.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void selected();
  virtual void unselected();
  // Fires the callback (only while enabled).
  virtual void activate();
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Whether the keyboard's highlight starts here when it is nowhere else
  // (see MenuFocus).
  bool isFocusFirst() const { return focusFirst_; }
  void setFocusFirst(bool first) { focusFirst_ = first; }

 protected:
  explicit MenuItem(Callback callback);

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
  bool focusFirst_ = false;
};

// Three looks: normal, selected (while pressed) and disabled. A missing
// selected or disabled look falls back to the normal one. The content size is
// the normal look's.
class MenuItemImage : public MenuItem {
 public:
  static RefPtr<MenuItemImage> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                      const RefPtr<Node>& disabled, Callback callback);
  // Image files; empty names mean "no such look". Empty when the normal image
  // cannot be loaded.
  static RefPtr<MenuItemImage> create(const std::string& normalFile,
                                      const std::string& selectedFile,
                                      const std::string& disabledFile, Callback callback);

  Node* getNormalImage() const { return normal_.get(); }
  Node* getSelectedImage() const { return selected_.get(); }
  Node* getDisabledImage() const { return disabled_.get(); }

  void setEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;

 protected:
  MenuItemImage(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                Callback callback);

 private:
  void showLook();

  RefPtr<Node> normal_;
  RefPtr<Node> selected_;
  RefPtr<Node> disabled_;
};

// Cycles through its items on each activation, then fires; shows the current
// one. The content size follows the current item.
class MenuItemToggle : public MenuItem {
 public:
  static RefPtr<MenuItemToggle> create(std::vector<RefPtr<MenuItem>> items, Callback callback);

  std::size_t getSelectedIndex() const { return index_; }
  void setSelectedIndex(std::size_t index);
  MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }

  void setEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;
  void activate() override;

 protected:
  MenuItemToggle(std::vector<RefPtr<MenuItem>> items, Callback callback);

 private:
  std::vector<RefPtr<MenuItem>> items_;
  std::size_t index_ = 0;
};

}  // namespace engine
