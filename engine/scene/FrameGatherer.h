#pragma once
// What the director collects from the running scene before drawing a frame:
// its visible cameras in scene order and its lights. Buffers are reused.

#include <vector>

#include "engine/base/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

class Camera;
class Node;
struct LightSet;

class FrameGatherer {
 public:
  struct Light {
    const Node* node;
    bool ambient;
    Vec3 direction;  // world space, directional lights only
    Color3B color;
  };

  void clear();
  void addCamera(Camera* camera) { cameras_.push_back(camera); }
  void addLight(const Light& light) { lights_.push_back(light); }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The lights a camera of `flag` sees: those whose mask shares a bit with it.
  LightSet lightsFor(std::uint32_t flag) const;

 private:
  std::vector<Camera*> cameras_;
  std::vector<Light> lights_;
};

}  // namespace engine
