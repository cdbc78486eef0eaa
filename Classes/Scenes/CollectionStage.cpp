#include "Scenes/CollectionStage.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "Assets/AssetNames.h"
#include "engine/base/Log.h"
#include "engine/nodes/Skybox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Light.h"

namespace {

constexpr float kNear = 1;
constexpr float kFar = 1000;
constexpr float kDistance = 220;
constexpr float kElevation = 30 * std::numbers::pi_v<float> / 180;
constexpr float kTargetBelowMiddle = 100;
constexpr float kTargetDepth = -20;

constexpr engine::Color3B kSkyColor{85, 211, 255};
constexpr engine::Color3B kAmbientColor{127, 127, 127};
constexpr engine::Color3B kSunColor{207, 228, 255};
constexpr engine::Vec3 kSunDirection{-0.5f, 0, -1};

// The orthographic view starts at the camera's position, so the target sits
// half a window to the left and below for the origin to come out centred.
engine::Vec3 target(engine::Size win) {
  return {-win.width * 0.5f, -(win.height * 0.5f + kTargetBelowMiddle), kTargetDepth};
}

void addSky(engine::Layer& layer) {
  std::array<std::string, 6> faces;
  faces.fill(AssetNames::kSelectSky);
  auto sky = engine::Skybox::create(faces);
  if (!sky) {
    engine::logWarning("CollectionStage: the sky image cannot be loaded");
    return;
  }
  sky->setColor(kSkyColor);
  layer.addChild(sky, CollectionStage::kSkyboxTag, CollectionStage::kSkyboxTag);
}

}  // namespace

namespace CollectionStage {

engine::Vec3 fitWindow(engine::Layer& layer, engine::Camera& camera) {
  const engine::Size win = engine::Director::getInstance().getWinSize();
  layer.setContentSize(win);
  camera.setOrthographic(win.width, win.height, kNear, kFar);
  return target(win) +
         engine::Vec3{0, -kDistance * std::cos(kElevation), kDistance * std::sin(kElevation)};
}

engine::RefPtr<engine::Camera> build(engine::Layer& layer) {
  const engine::Size win = engine::Director::getInstance().getWinSize();
  layer.setContentSize(win);
  auto camera = engine::Camera::createOrthographic(win.width, win.height, kNear, kFar);
  if (camera) {
    camera->setPosition3D(fitWindow(layer, *camera));
    // Looking the same way whatever the window: a window of another shape
    // moves the camera and its target alike.
    camera->lookAt(target(win), {0, 1, 0});
    camera->setCameraFlag(kCameraFlag);
    layer.addChild(camera, kCameraTag, kCameraTag);
  } else {
    engine::logWarning("CollectionStage: the camera cannot be made");
  }
  addSky(layer);
  layer.addChild(engine::AmbientLight::create(kAmbientColor));
  layer.addChild(engine::DirectionalLight::create(kSunDirection, kSunColor));
  return camera;
}

void applyMask(engine::Layer& layer) {
  layer.setCameraMask(static_cast<std::uint32_t>(kCameraFlag), true);
}

}  // namespace CollectionStage
