/*
 * Creates the lights and, when a frame is gathered, turns each into an entry holding its node, its
 * frame colour and, if directional, its world direction.
 */
#include "engine/scene/Light.h"

#include "engine/scene/FrameGatherer.h"

namespace engine {

RefPtr<AmbientLight> AmbientLight::create(Color3B color) {
  auto light = RefPtr<AmbientLight>::adopt(new AmbientLight());
  light->setColor(color);
  return light;
}

void AmbientLight::gather(FrameGatherer& gatherer) {
  gatherer.addLight({this, true, {}, getFrameColor()});
}

RefPtr<DirectionalLight> DirectionalLight::create(Vec3 direction, Color3B color) {
  auto light = RefPtr<DirectionalLight>::adopt(new DirectionalLight());
  light->setDirection(direction);
  light->setColor(color);
  return light;
}

void DirectionalLight::gather(FrameGatherer& gatherer) {
  // Normalised after the transform, because a scaled node would change the vector's length.
  const Vec3 world = normalized(getWorldTransform().transformVector(direction_));
  gatherer.addLight({this, false, world, getFrameColor()});
}

}  // namespace engine
