#pragma once
// The root of what the director shows. Scenes and layers cover the window
// (their content size is the window size in design units) with anchor (0, 0).
// A layer passes its opacity on to what it holds, so fading an overlay fades
// its backdrop, buttons and labels together.

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneExtension.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();

  // This scene's extension of kind T, made (T(Scene&)) the first time it is
  // asked for.
  template <typename T>
  T& extension() {
    if (T* found = findExtension<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& result = *made;
    extensions_.push_back(std::move(made));
    return result;
  }
  // The same, or null while nobody has asked for one.
  template <typename T>
  T* findExtension() const {
    for (const std::unique_ptr<SceneExtension>& e : extensions_)
      if (auto* found = dynamic_cast<T*>(e.get())) return found;
    return nullptr;
  }
  // SceneExtension::update of each, in the order they were made.
  void updateExtensions(float dt);

  // Keeps the window's size.
  void onDesignSizeChanged(Size designSize) override;

 protected:
  Scene();

 private:
  std::vector<std::unique_ptr<SceneExtension>> extensions_;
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
