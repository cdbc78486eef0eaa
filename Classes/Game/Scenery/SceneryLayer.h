#pragma once
// A layer of the scenery tree below the root: a container or a strip. Each is
// stepped with the run (not by the scheduler) and passes its points up to its
// delegate with its own offset added.

#include <initializer_list>

#include "engine/scene/Scene.h"

class SceneryLayer : public engine::Layer {
 public:
  using engine::Node::update;
  // One run step; true when nodes were added that still need the camera mask.
  virtual bool update(float dt, float scrolled) = 0;
};

template <typename Delegate>
class DelegatedLayer : public SceneryLayer {
 public:
  Delegate* getDelegate() const { return delegate_; }
  void setDelegate(Delegate* delegate) { delegate_ = delegate; }

  // (0, 0) without a delegate, which every strip reads as "not passed yet".
  engine::Vec2 projectPosition(engine::Vec3 point) {
    if (!delegate_) return {};
    return delegate_->projectPosition(point + getPosition3D());
  }

 private:
  Delegate* delegate_ = nullptr;
};

// Steps the given scenery layers, in that order, every one of them; missing
// ones are skipped. True if any added nodes.
inline bool updateSceneryChildren(std::initializer_list<SceneryLayer*> layers, float dt,
                                  float scrolled) {
  bool added = false;
  for (SceneryLayer* layer : layers) {
    if (layer) added |= layer->update(dt, scrolled);
  }
  return added;
}
