/*
 * Turns model and picture names into files under the build's asset folder and loads them for the
 * tests. The name list and the measured boxes are built on first use and kept for the whole
 * process, while load reads its file again on each call.
 */
#include "ModelAssets.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "Game/Manager/Model3DManager.h"

namespace model_assets {

std::string modelFolder() {
  return std::string(TARMAQUEST_ASSET_DIR) + "/models/";
}

const std::vector<std::string>& everyModel() {
  static const std::vector<std::string> names = [] {
    auto list = Model3DManager::getModelList();
    list.insert(list.end(), {"signpole", "signboard", "damage_effect"});
    return list;
  }();
  return names;
}

std::optional<engine::ModelData> load(const std::string& name) {
  return engine::ModelData::loadFile(modelFolder() + Model3DManager::getModelName(name));
}

engine::Aabb boundsOf(const std::string& name) {
  static std::map<std::string, engine::Aabb> cache;
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  const auto model = load(name);
  // A failed load is cached too, as an empty box, so the file is not tried again.
  return cache[name] = model ? model->bounds : engine::Aabb{};
}

const unsigned char* Picture::at(float u, float v) const {
  // A coordinate of 1 would land one past the end: with width 4, u = 0.5 gives column 2 and u = 1
  // gives 4, clamped to 3. The picture must be valid, since clamp needs a width of at least 1.
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(height)), 0, height - 1);
  return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
}

Picture loadPng(const std::string& path) {
  Picture picture;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which is the pixel stride that at() relies
  // on.
  unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!pixels) return {};
  picture.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace model_assets
