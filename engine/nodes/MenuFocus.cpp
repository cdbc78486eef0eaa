#include "engine/nodes/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Above every look an item has.
constexpr int kFrameZOrder = 1 << 20;
// Under the line: it shows on the pale sky and the dark road alike.
constexpr Color4B kEdgeColor{32, 32, 32, 160};

// The outline: four strips of the dark edge, then four of the line over them,
// each a plain rectangle.
RefPtr<Node> makeFrame() {
  auto frame = Node::create();
  frame->setCascadeOpacityEnabled(true);
  frame->setCascadeColorEnabled(true);
  for (Color4B color : {kEdgeColor, MenuFocus::kLineColor})
    for (int i = 0; i < 4; ++i) frame->addChild(LayerColor::create(color, 0, 0));
  return frame;
}

// Four strips `t` wide whose outer edge stands `m` outside a box of `size`.
void shapeStrips(Node& frame, std::size_t first, Size size, float m, float t) {
  const float w = size.width + 2 * m;
  const float h = size.height + 2 * m;
  const Rect strips[4] = {{-m, -m, w, t},
                          {-m, size.height + m - t, w, t},
                          {-m, -m, t, h},
                          {size.width + m - t, -m, t, h}};
  const auto& children = frame.getChildren();
  for (std::size_t i = 0; i < 4 && first + i < children.size(); ++i) {
    children[first + i]->setPosition(strips[i].origin);
    children[first + i]->setContentSize(strips[i].size);
  }
}

void shapeFrame(Node& frame, Size item) {
  const float m = MenuFocus::kFrameMargin;
  const float t = MenuFocus::kFrameWidth;
  shapeStrips(frame, 0, item, m + 1, t + 2);
  shapeStrips(frame, 4, item, m, t);
}

const Menu* menuOf(const MenuItem& item) {
  return dynamic_cast<const Menu*>(item.getParent());
}

// A menu whose items can hold the highlight: one that takes touches now.
bool holdsFocus(const Menu& menu) {
  return menu.isFocusable() && menu.isEnabled() && menu.isRunning() && !menu.isPaused() &&
         menu.isShownOnScreen();
}

KeyTouch centreTap(const MenuItem& item) {
  const Size size = item.getContentSize();
  return KeyTouch::tap(item.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}

}  // namespace

MenuFocus& MenuFocus::of(Scene& scene) {
  return scene.extension<MenuFocus>();
}

MenuFocus* MenuFocus::find(const Scene& scene) {
  return scene.findExtension<MenuFocus>();
}

MenuFocus::MenuFocus(Node& root) : root_(root) {
  // A screen has a handful of menus; joining allocates nothing after this.
  menus_.reserve(8);
  items_.reserve(16);
}

MenuFocus::~MenuFocus() {
  if (frame_) frame_->removeFromParent(false);
}

void MenuFocus::menuEntered(Menu* menu) {
  if (std::find(menus_.begin(), menus_.end(), menu) == menus_.end()) menus_.push_back(menu);
}

void MenuFocus::menuLeft(Menu* menu) {
  std::erase(menus_, menu);
}

bool MenuFocus::isUsable(const MenuItem& item) {
  const Menu* menu = menuOf(item);
  return menu && item.isVisible() && item.isRunning() && holdsFocus(*menu);
}

MenuItem* MenuFocus::getFocused() const {
  return focused_ && isUsable(*focused_) ? focused_.get() : nullptr;
}

void MenuFocus::update(float dt) {
  if (focused_ && !isUsable(*focused_)) focus(nullptr);
  if (!focused_) {
    for (Menu* menu : menus_) {
      for (const RefPtr<Node>& child : menu->getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isFocusFirst() && isUsable(*item)) {
          focus(item);
          break;
        }
      }
      if (focused_) break;
    }
  }
  if (!focused_) return;
  if (focused_->getContentSize() != framedSize_) placeFrame();
  pulse_ = std::fmod(pulse_ + dt, kPulsePeriod);
  const float wave = 0.5f + 0.5f * std::cos(pulse_ / kPulsePeriod * 2 * std::numbers::pi_v<float>);
  frame_->setOpacity(
      static_cast<std::uint8_t>(kFrameDimmest + std::lround(wave * (255 - kFrameDimmest))));
}

void MenuFocus::collect(const Node& node, std::vector<MenuItem*>& items) {
  if (!node.isVisible()) return;
  if (const auto* menu = dynamic_cast<const Menu*>(&node)) {
    for (const RefPtr<Node>& child : menu->getChildren()) {
      auto* item = dynamic_cast<MenuItem*>(child.get());
      if (item && isUsable(*item)) items.push_back(item);
    }
    return;
  }
  for (const RefPtr<Node>& child : node.getChildren()) collect(*child, items);
}

const std::vector<MenuItem*>& MenuFocus::usableItems() {
  items_.clear();
  // The scene's tree is walked only when one of its menus can hold the
  // highlight (never in the middle of a run, whose pause button cannot).
  if (std::any_of(menus_.begin(), menus_.end(), [](const Menu* m) { return holdsFocus(*m); }))
    collect(root_, items_);
  return items_;
}

void MenuFocus::step(int direction) {
  const std::vector<MenuItem*>& items = usableItems();
  if (items.empty()) return;
  const auto at = std::find(items.begin(), items.end(), getFocused());
  const auto count = static_cast<long>(items.size());
  long index = 0;
  if (at == items.end()) {
    index = direction > 0 ? 0 : count - 1;
  } else {
    index = ((at - items.begin()) + direction + count) % count;
  }
  focus(items[static_cast<std::size_t>(index)]);
}

void MenuFocus::next() {
  step(1);
}

void MenuFocus::previous() {
  step(-1);
}

void MenuFocus::hover(Vec2 point) {
  const std::vector<MenuItem*>& items = usableItems();
  // Topmost first, as touches are served.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    MenuItem* item = *it;
    if (item->getBoundingBox().containsPoint(item->getParent()->convertToNodeSpace(point))) {
      if (item != focused_.get()) focus(item);
      return;
    }
  }
}

std::optional<KeyTouch> MenuFocus::press() const {
  const MenuItem* item = getFocused();
  if (!item) return std::nullopt;
  return centreTap(*item);
}

std::optional<KeyTouch> MenuFocus::tapOn(const MenuItem* item) {
  if (!item || !item->isEnabled() || !isUsable(*item)) return std::nullopt;
  return centreTap(*item);
}

void MenuFocus::focus(MenuItem* item) {
  if (frame_) frame_->removeFromParent(false);
  focused_ = RefPtr<MenuItem>(item);
  if (!item) return;
  if (!frame_) frame_ = makeFrame();
  item->addChild(frame_, kFrameZOrder);
  placeFrame();
  pulse_ = 0;
}

void MenuFocus::placeFrame() {
  framedSize_ = focused_->getContentSize();
  shapeFrame(*frame_, framedSize_);
}

}  // namespace engine
