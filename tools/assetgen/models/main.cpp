// assetgen-models <asset dir>: writes every 3D model of the game and its texture
// into <asset dir>/models/.

#include <cstdio>
#include <string>
#include <string_view>

#include "Assets/AssetNames.h"
#include "Kit.h"
#include "engine/base/Log.h"

namespace {

// The textures of what passes by (the vehicles, the shops' signs) cover little
// of a frame, so the software renderer's slower sampling of blocks costs next
// to nothing there; the ground's and the buildings' fill most of every frame
// and stay pixels (as blocks they cost a fifth of the world's frame time).
enum class Texture { Pixels, Blocks };

bool writeTexture(const assetgen::Image& image, const std::string& path, Texture kind) {
  return kind == Texture::Blocks ? assetgen::writePngWithBlocks(image, path)
                                 : assetgen::writePng(image, path);
}

bool writeModel(const models::Recipe& recipe, const std::string& folder, Texture kind) {
  const models::Built built = recipe.make();
  bool ok = assetgen::writeGlb(assetgen::GlbScene::of(built.mesh),
                               folder + AssetNames::modelFile(recipe.name));
  if (built.texture)
    ok = writeTexture(*built.texture, folder + AssetNames::modelTexture(recipe.name), kind) && ok;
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
  std::vector<models::Recipe> vehicles;
  std::vector<models::Recipe> scenery;
  models::addVehicleModels(vehicles);
  models::addStreetModels(scenery);
  models::addBuildingModels(scenery);
  bool ok = true;
  for (const auto& recipe : vehicles) ok = writeModel(recipe, folder, Texture::Blocks) && ok;
  for (const auto& recipe : scenery) ok = writeModel(recipe, folder, Texture::Pixels) && ok;
  // The signs' faces, and the two plain player textures.
  for (const auto& texture : models::extraTextures())
    ok = writeTexture(texture.image, folder + texture.fileName, Texture::Blocks) && ok;
  std::printf("assetgen-models: %zu models into %s\n", vehicles.size() + scenery.size(),
              folder.c_str());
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
