#pragma once
// A stand-in for the objects layer on the scenery's side: projections through
// a camera set up like the chase camera once its start sweep has ended, with
// its target following the scroll distance. It also stands in for a container
// when a strip is tested on its own. Needs the director's window size.

#include <cmath>
#include <vector>

#include "Game/Scenery/SceneryDelegates.h"
#include "engine/math/Mat4.h"
#include "engine/scene/Camera.h"

namespace scenery_test {

// The objects layer's side of the scenery: projections through a chase
// camera 220 units from its target, straight behind it at 35 degrees; the
// target follows the scroll distance like the objects layer's.
class ChaseView : public BackGroundsDelegate,
                  public RoadDelegate,
                  public TrafficSignsDelegate,
                  public BuildingsDelegate {
 public:
  ChaseView() : camera_(engine::Camera::createPerspective(100, 480.0f / 320.0f, 1, 3000)) {
    follow(0);
  }

  void follow(float scrolled) {
    const engine::Vec3 target{0, scrolled + 60, -5};
    const double elevation = 0.61086524;
    const engine::Vec3 offset{0, static_cast<float>(-220 * std::cos(elevation)),
                              static_cast<float>(220 * std::sin(elevation))};
    const engine::Vec3 eye = target + offset;
    const engine::Vec3 direction = engine::normalized(target - eye);
    const engine::Vec3 worldUp{0, 0, 1};
    const engine::Vec3 up = engine::normalized(worldUp - direction * worldUp.dot(direction));
    camera_->setPosition3D(eye);
    camera_->lookAt(target, up);
    scrolled_ = scrolled;
  }
  float scrolled() const { return scrolled_; }

  void setIsObjectsSet() override { ++objectsSetCalls; }
  void replaceSkyboxColor(int index) override { skyboxColors.push_back(index); }
  engine::Vec2 projectPosition(engine::Vec3 point) override {
    projected.push_back(point);
    return camera_->project(point);
  }

  int objectsSetCalls = 0;
  std::vector<int> skyboxColors;
  std::vector<engine::Vec3> projected;

 private:
  engine::RefPtr<engine::Camera> camera_;
  float scrolled_ = 0;
};

// The player's speed and the run's step: how far the camera moves per step.
constexpr float kDriveSpeed = 875;
constexpr float kStep = 1.0f / 90;

}  // namespace scenery_test
