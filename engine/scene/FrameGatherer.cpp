/*
 * Holds one frame's cameras and lights, and sums up the lights per camera flag: ambient colours
 * add together, directional ones are listed singly.
 */
#include "engine/scene/FrameGatherer.h"

#include <algorithm>

#include "engine/render/RenderPass.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::uint8_t saturatingAdd(std::uint8_t a, std::uint8_t b) {
  // The operands widen to int, so 200 + 100 gives 300 and is capped at 255 instead of wrapping to
  // 44.
  return static_cast<std::uint8_t>(std::min(255, a + b));
}

}  // namespace

void FrameGatherer::clear() {
  cameras_.clear();
  lights_.clear();
}

LightSet FrameGatherer::lightsFor(std::uint32_t flag) const {
  LightSet set;
  for (const Light& light : lights_) {
    if ((light.node->getCameraMask() & flag) == 0) continue;
    if (light.ambient) {
      set.ambient = {saturatingAdd(set.ambient.r, light.color.r),
                     saturatingAdd(set.ambient.g, light.color.g),
                     saturatingAdd(set.ambient.b, light.color.b)};
    } else if (set.directionalCount < LightSet::kMaxDirectional) {
      // Once the set is full, later directional lights are left out, so gathering order decides.
      set.directional[set.directionalCount++] = {light.direction, light.color};
    }
  }
  return set;
}

}  // namespace engine
