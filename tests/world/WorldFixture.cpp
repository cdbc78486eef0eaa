/*
 * Gives each test a running scene harness and temporary sky images, then clears up after it. The
 * constructor writes the images and swaps the global search paths, `show` puts a layer into a new
 * scene and runs it, and the destructor drops the scene, empties the global model and texture
 * caches and puts the paths back, so that one test's resources do not reach the next.
 */
#include "WorldFixture.h"

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <array>

#include "engine/nodes/Sprite3D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace {

engine::testing::SceneHarness::Options stepOptions() {
  engine::testing::SceneHarness::Options options;
  options.frameInterval = 1.0 / 90.0;
  return options;
}

void writeSkyFace(const std::filesystem::path& file) {
  const std::array<unsigned char, 4 * 4 * 4> pixels{};  // 4 x 4 transparent black
  // A failed ASSERT_NE returns from this helper alone, which is why it is void; the constructor
  // carries on with the next face.
  ASSERT_NE(stbi_write_png(file.c_str(), 4, 4, 4, pixels.data(), 4 * 4), 0) << file;
}

}  // namespace

WorldFixture::WorldFixture()
    : store_(::testing::UnitTest::GetInstance()->current_test_info()->name()),
      harness_(stepOptions()),
      skyDir_(std::filesystem::temp_directory_path() /
              ("world-sky-" + std::to_string(::getpid()))) {
  // The process id in the folder's name keeps test processes that run side by side from deleting
  // each other's images.
  std::filesystem::create_directories(skyDir_);
  for (const char* face :
       {"positive_x", "negative_x", "positive_y", "negative_y", "positive_z", "negative_z"})
    writeSkyFace(skyDir_ / (std::string("skybox_") + face + ".png"));
  auto& files = engine::FileUtils::getInstance();
  savedSearchPaths_ = files.getSearchPaths();
  files.setSearchPaths({std::string(TARMAQUEST_ASSET_DIR) + "/models", skyDir_.string()});
}

WorldFixture::~WorldFixture() {
  harness_.director().reset();
  scene_.reset();
  engine::Sprite3D::purgeModelCache();
  engine::TextureCache::getInstance().removeAllTextures();
  engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
  std::filesystem::remove_all(skyDir_);
}

void WorldFixture::show(engine::Node* layer) {
  scene_ = engine::Scene::create();
  scene_->addChild(layer);
  harness_.run(scene_);
}
