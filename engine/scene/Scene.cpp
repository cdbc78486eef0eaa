/*
 * Builds the window-covering roots and layers of a scene graph and keeps them at the design size.
 * Constructors take their first size from the Director, so it must know its window size before any
 * is made; later changes arrive through onDesignSizeChanged, which runs Node's handling before
 * resizing.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/DrawContext.h"

namespace engine {

RefPtr<Scene> Scene::create() {
  return RefPtr<Scene>::adopt(new Scene());
}

Scene::Scene() {
  setContentSize(Director::getInstance().getWinSize());
}

// The size is reread each turn, so an extension made during an update is updated in the same call.
void Scene::updateExtensions(float dt) {
  // By index: an update may ask for an extension not made yet.
  for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->update(dt);
}

void Scene::onDesignSizeChanged(Size designSize) {
  Node::onDesignSizeChanged(designSize);
  setContentSize(designSize);
}

RefPtr<Layer> Layer::create() {
  return RefPtr<Layer>::adopt(new Layer());
}

Layer::Layer() {
  setContentSize(Director::getInstance().getWinSize());
  setCascadeOpacityEnabled(true);
}

void Layer::onDesignSizeChanged(Size designSize) {
  Node::onDesignSizeChanged(designSize);
  setContentSize(designSize);
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
  return RefPtr<LayerColor>::adopt(new LayerColor(color));
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  auto layer = create(color);
  // The constructor already made it window-sized; clearing this stops later design changes from
  // undoing the size set next.
  layer->windowSized_ = false;
  layer->setContentSize({width, height});
  return layer;
}

LayerColor::LayerColor(Color4B color) {
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  // Undoes what Layer's constructor, run just before, switched on.
  setCascadeOpacityEnabled(false);
}

void LayerColor::onDesignSizeChanged(Size designSize) {
  if (windowSized_) {
    Layer::onDesignSizeChanged(designSize);
  } else {
    // Skips Layer's version, which would reset the content size.
    Node::onDesignSizeChanged(designSize);
  }
}

void LayerColor::draw(DrawContext& context) {
  const Color3B c = getFrameColor();
  const Size size = getContentSize();
  context.addRect(*this, nullptr, Rect(0, 0, size.width, size.height),
                  Color4B{c.r, c.g, c.b, getFrameOpacity()});
}

}  // namespace engine
