// Scenery pieces and cars are made as the road goes by, each from a model and a
// texture loaded long before: finding those again must not allocate (no path
// is built, nothing on disk is asked), so the node is all a new piece costs.

#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace {

// The model lookup the game's sprites make (CarSprite, the effects) before
// building their node.
struct ModelLookup : engine::Sprite3D {
  using Sprite3D::loadModel;
};

TEST(RepeatedLoad, AModelAndTextureLoadedBeforeAreFoundWithoutAllocating) {
  auto& files = engine::FileUtils::getInstance();
  const std::vector<std::string> saved = files.getSearchPaths();
  files.setSearchPaths({std::string(TARMAQUEST_ASSET_DIR) + "/models"});
  const std::string model = "building_1.c3b", texture = "building_1_uv.png";
  const auto loadedModel = ModelLookup::loadModel(model);
  const auto loadedTexture = engine::TextureCache::getInstance().addImage(texture);
  ASSERT_TRUE(loadedModel && loadedTexture);

  const long long before = engine::testing::allocationCount();
  bool same = true;
  for (int i = 0; i < 100; ++i) {
    same = same && ModelLookup::loadModel(model) == loadedModel &&
           engine::TextureCache::getInstance().addImage(texture) == loadedTexture;
  }
  const long long allocated = engine::testing::allocationCount() - before;
  EXPECT_TRUE(same);
  EXPECT_EQ(allocated, 0) << "allocations in 100 lookups of a loaded model and texture";

  engine::TextureCache::getInstance().removeAllTextures();
  engine::Sprite3D::purgeModelCache();
  files.setSearchPaths(saved);
}

}  // namespace
