#pragma once
// The 3D stage both collection screens share: an orthographic camera looking
// down at 30 degrees so that the world origin shows just below the middle of
// the window, the select sky, and the game's ambient and sun lights.

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace CollectionStage {

// Child tags (and z-orders) on the stage's layer.
constexpr int kSkyboxTag = 0;
constexpr int kCameraTag = 1;
// The user camera's flag, also the mask every node of the stage carries.
constexpr engine::CameraFlag kCameraFlag = engine::CameraFlag::User1;

// Sizes `layer` to the window and adds the camera, the sky and the lights.
// Answers the camera; empty when it cannot be made (the layer then shows nothing).
engine::RefPtr<engine::Camera> build(engine::Layer& layer);

// Sizes `layer` and `camera`'s view to the window as it is now; answers where
// the camera stands when nothing has moved it. Build does it first; a window
// that changes its shape has it done again.
engine::Vec3 fitWindow(engine::Layer& layer, engine::Camera& camera);

// Gives the layer and every node under it the stage camera's mask; called
// again whenever nodes are added.
void applyMask(engine::Layer& layer);

}  // namespace CollectionStage
