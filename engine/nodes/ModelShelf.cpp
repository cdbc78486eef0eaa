/*
 * Loads models with their optional textures under names and prepares each for the renderer as it
 * is added, ahead of any lookup.
 */
#include "engine/nodes/ModelShelf.h"

#include "engine/nodes/Sprite3D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

bool ModelShelf::add(const std::string& name, const std::string& modelFile,
                     const std::string& textureFile) {
  // A name already held keeps its first model and texture; the new files are not read.
  if (items_.contains(name)) return true;
  std::shared_ptr<const ModelData> model = Sprite3D::loadModel(modelFile);
  // Nothing is stored on failure, so the same name can be tried again.
  if (!model) return false;
  RefPtr<Texture2D> texture;
  if (!textureFile.empty()) texture = TextureCache::getInstance().addImage(textureFile);
  Director::getInstance().getRenderer().prepareModel(*model);
  items_.emplace(name, Item{std::move(model), std::move(texture)});
  return true;
}

const ModelShelf::Item* ModelShelf::find(std::string_view name) const {
  const auto it = items_.find(name);
  return it == items_.end() ? nullptr : &it->second;
}

}  // namespace engine
