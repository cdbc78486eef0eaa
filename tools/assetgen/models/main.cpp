// assetgen-models <asset dir>: writes every 3D model of the game and its texture
// into <asset dir>/models/.

#include <cstdio>
#include <string>
#include <string_view>

#include "Assets/AssetNames.h"
#include "Kit.h"
#include "engine/base/Log.h"

namespace {

// Each texture with the block files its group uses (Assets/TextureForms.h).
bool writeModel(const models::Recipe& recipe, const std::string& folder) {
  const models::Built built = recipe.make();
  bool ok = assetgen::writeGlb(assetgen::GlbScene::of(built.mesh),
                               folder + AssetNames::modelFile(recipe.name));
  if (built.texture)
    ok = assetgen::writeTexture(*built.texture, folder + AssetNames::modelTexture(recipe.name)) &&
         ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset dir>\n", argv[0]);
    return 2;
  }
  // A recipe that trips an assertion (a full palette, a bad solid) would write a
  // model painted or shaped wrong: the lines still go to stderr, and the run fails.
  int assertions = 0;
  engine::setLogSink([&assertions](engine::LogLevel level, std::string_view line) {
    assertions += level == engine::LogLevel::Assert;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  const std::string folder = std::string(argv[1]) + "/models/";
  std::vector<models::Recipe> recipes;
  models::addVehicleModels(recipes);
  models::addStreetModels(recipes);
  models::addBuildingModels(recipes);
  bool ok = true;
  for (const auto& recipe : recipes) ok = writeModel(recipe, folder) && ok;
  // The signs' faces, and the two plain player textures.
  for (const auto& texture : models::extraTextures())
    ok = assetgen::writeTexture(texture.image, folder + texture.fileName) && ok;
  std::printf("assetgen-models: %zu models into %s\n", recipes.size(), folder.c_str());
  if (assertions > 0) {
    std::fprintf(stderr, "assetgen-models: %d assertions failed while building the models\n",
                 assertions);
    return 1;
  }
  if (!ok) {
    std::fprintf(stderr, "assetgen-models: cannot write into %s\n", folder.c_str());
    return 2;
  }
  return 0;
}
