#pragma once
// Lights for the lit meshes. A light shines for the cameras its camera mask
// selects (like drawing); its colour is the node's colour.

#include "engine/scene/Node.h"

namespace engine {

class AmbientLight final : public Node {
 public:
  static RefPtr<AmbientLight> create(Color3B color);
  void gather(FrameGatherer& gatherer) override;

 private:
  AmbientLight() = default;
};

class DirectionalLight final : public Node {
 public:
  // `direction` is the way the light travels, in the node's space.
  static RefPtr<DirectionalLight> create(Vec3 direction, Color3B color);

  Vec3 getDirection() const { return direction_; }
  void setDirection(Vec3 direction) { direction_ = direction; }
  void gather(FrameGatherer& gatherer) override;

 private:
  DirectionalLight() = default;

  Vec3 direction_{0, 0, -1};
};

}  // namespace engine
