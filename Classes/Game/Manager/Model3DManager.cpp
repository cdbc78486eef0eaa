/*
 * Keeps one shared table from model base name to footprint, which the rest of the game reads when
 * it needs sizes. The first getInstance call creates the object and measures the listed files,
 * unless installSizeTable has already supplied a table, in which case no file is read. Later
 * lookups use the table alone.
 */
#include "Game/Manager/Model3DManager.h"

#include "Assets/AssetNames.h"
#include "engine/base/Log.h"
#include "engine/model/ModelBounds.h"

namespace {

Model3DManager* instance = nullptr;

}  // namespace

Model3DManager* Model3DManager::getInstance() {
  if (!instance) {
    instance = new Model3DManager();
    instance->initModels();
  }
  return instance;
}

void Model3DManager::destroyInstance() {
  delete instance;
  // Clearing the pointer lets the next getInstance build and measure afresh; pointers handed out
  // earlier are no longer valid.
  instance = nullptr;
}

Model3DManager* Model3DManager::installSizeTable(SizeTable sizes) {
  // The object is created without initModels, and a later getInstance finds it present and skips
  // the measuring.
  if (!instance) instance = new Model3DManager();
  instance->sizes_ = std::move(sizes);
  return instance;
}

const std::vector<std::string>& Model3DManager::getModelList() {
  static const std::vector<std::string> names = {
      "player_1",      "player_2",   "player_3",   "player_4",   "player_5",   "player_6",
      "player_7",      "player_8",   "player_9",   "player_10",  "road_1_1",   "road_2_1",
      "road_1_3",      "road_2_3",   "sidewalk_1", "sidewalk_2", "sidewalk_3", "ground",
      "trafficlight",  "streetlamp", "pole",       "house_1",    "house_2",    "building_1",
      "building_2",    "building_3", "tree_1",     "tree_2",     "tree_3",     "convenience_1",
      "convenience_2", "fastfood_1", "fastfood_2", "fastfood_3", "gasstation", "car_1_1",
      "car_1_2",       "car_2",      "car_3",      "car_4",      "car_5_1",    "car_5_2",
      "car_6",         "car_7",      "car_8",      "car_9",      "barricade",  "cop",
      "presentbox"};
  return names;
}

bool Model3DManager::initModels() {
  // A file that cannot be loaded still gets an entry, of size (0, 0), so looking up its name later
  // raises no message.
  for (const auto& name : getModelList())
    sizes_.insert_or_assign(name, getModelSizeFromSprite(getModelName(name)));
  return true;
}

std::string Model3DManager::getModelName(const std::string& name) {
  return AssetNames::modelFile(name);
}

std::string Model3DManager::getTextureName(const std::string& name) {
  return AssetNames::modelTexture(name);
}

engine::Size Model3DManager::getModelSize(const std::string& name) const {
  const auto found = sizes_.find(name);
  ENGINE_CHECK_OR_RETURN(found != sizes_.end(), {}, "model %s is not found !!", name.c_str());
  return found->second;
}

engine::Size Model3DManager::getModelSizeFromSprite(const std::string& fileName) const {
  const auto box = engine::readModelBoundsFromFile(fileName);
  if (!box) return {};
  const engine::Vec3 extent = box->extent();
  return {extent.x, extent.y};
}
