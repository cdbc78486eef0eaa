#pragma once
// The root of what the director shows. Scenes and layers cover the window
// (their content size is the window size in design units) with anchor (0, 0).
// A layer passes its opacity on to what it holds, so fading an overlay fades
// its backdrop, buttons and labels together.

#include "engine/input/KeyTouchTable.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();

  // What keys and game-controller buttons touch while this scene runs; empty
  // at first. A screen that changes what its buttons are (an overlay shown)
  // answers that in the entries' resolvers rather than by swapping tables.
  void setKeyTouchTable(KeyTouchTable table) { keyTouches_ = std::move(table); }
  const KeyTouchTable& getKeyTouchTable() const { return keyTouches_; }

  // The button the keyboard and the game controller are on; its entries in
  // the key table move and press it.
  MenuFocus& getMenuFocus() { return menuFocus_; }
  const MenuFocus& getMenuFocus() const { return menuFocus_; }

  // Keeps the window's size.
  void onDesignSizeChanged(Size designSize) override;

 protected:
  Scene();

 private:
  KeyTouchTable keyTouches_;
  MenuFocus menuFocus_{*this};
};

class Layer : public Node {
 public:
  static RefPtr<Layer> create();

  // Keeps the window's size.
  void onDesignSizeChanged(Size designSize) override;

 protected:
  Layer();
};

// A plain rectangle of colour; its opacity is the colour's alpha and stays its
// own: a translucent backdrop does not make what it holds translucent.
class LayerColor : public Layer {
 public:
  // Window-sized, and it stays so when the window changes.
  static RefPtr<LayerColor> create(Color4B color);
  // Of its own size, which the window's changes leave alone.
  static RefPtr<LayerColor> create(Color4B color, float width, float height);

  void draw(DrawContext& context) override;
  void onDesignSizeChanged(Size designSize) override;

 protected:
  explicit LayerColor(Color4B color);

 private:
  bool windowSized_ = true;
};

}  // namespace engine
