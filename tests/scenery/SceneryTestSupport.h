#pragma once
// What the scenery tests share: the generated models on the search path with
// the catalogue measured from them, and a window of the game's design size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChaseView.h"
#include "Game/Manager/Model3DManager.h"
#include "SceneHarness.h"
#include "engine/resources/FileUtils.h"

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

}  // namespace scenery_test
