#pragma once
// What the scenery tests share: the generated models on the search path with
// the catalogue measured from them, a window of the game's design size, and a
// stand-in for the objects layer that projects through a camera set up like
// the chase camera once its start sweep has ended. It also stands in for a
// container when a strip is tested on its own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/Manager/Model3DManager.h"
#include "Game/Scenery/SceneryDelegates.h"
#include "SceneHarness.h"
#include "engine/math/Mat4.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Camera.h"

namespace scenery_test {

inline std::string modelFolder() {
  return std::string(TARMAQUEST_ASSET_DIR) + "/models/";
}

class SceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({modelFolder()});
    Model3DManager::destroyInstance();
    Model3DManager::getInstance();
  }
  void TearDown() override {
    Model3DManager::destroyInstance();
    engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
  }

  static engine::Size sizeOf(const std::string& name) {
    return Model3DManager::getInstance()->getModelSize(name);
  }

  engine::testing::SceneHarness harness_;

 private:
  std::vector<std::string> savedPaths_;
};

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
