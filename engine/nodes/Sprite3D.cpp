#include "engine/nodes/Sprite3D.h"

#include <algorithm>
#include <unordered_map>

#include "engine/resources/FileUtils.h"
#include "engine/resources/FoundNames.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/SceneObserver.h"

namespace engine {
namespace {

// Keyed by full path. A model leaves the renderer when its last holder goes,
// so GPU copies never outlive the vertex data they were made from. A file
// that failed to load is kept as empty: each piece of a row asks for its
// model, and the file is read and warned about once. Once a scene has gone,
// the models no node holds any more go too.
class ModelCache final : public SceneObserver {
 public:
  // The director is made first, so it outlives the cache.
  ModelCache() { Director::getInstance().addObserver(this); }
  ~ModelCache() { Director::getInstance().removeObserver(this); }
  void sceneGone() override { Sprite3D::removeUnusedModels(); }

  std::unordered_map<std::string, std::shared_ptr<const ModelData>> models;
};

std::unordered_map<std::string, std::shared_ptr<const ModelData>>& modelCache() {
  static ModelCache cache;
  return cache.models;
}

// The full path of a model file, or its name when it is found nowhere.
const std::string& modelKey(const std::string& modelFile) {
  // Using the full path as key lets different names that resolve to the same file share one model.
  static FoundNames paths;
  return paths.lookUp(modelFile, [](const std::string& name) {
    return FileUtils::getInstance().fullPathForFilename(name);
  });
}

std::shared_ptr<const ModelData> sharedModel(const std::string& modelFile) {
  const std::string& key = modelKey(modelFile);
  auto& cache = modelCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<ModelData> loaded = ModelData::loadFile(modelFile);
  if (!loaded) {
    cache.emplace(key, nullptr);
    return nullptr;
  }
  std::shared_ptr<const ModelData> model(
      new ModelData(std::move(*loaded)), [](const ModelData* data) {
        Director::getInstance().getRenderer().releaseModel(*data);
        delete data;
      });
  cache.emplace(key, model);
  return model;
}

}  // namespace

std::shared_ptr<const ModelData> Sprite3D::loadModel(const std::string& modelFile) {
  return sharedModel(modelFile);
}

RefPtr<Sprite3D> Sprite3D::create(const std::string& modelFile) {
  std::shared_ptr<const ModelData> model = loadModel(modelFile);
  if (!model) return nullptr;
  return RefPtr<Sprite3D>::adopt(new Sprite3D(std::move(model)));
}

RefPtr<Sprite3D> Sprite3D::create(const std::string& modelFile, const std::string& textureFile) {
  RefPtr<Sprite3D> sprite = create(modelFile);
  // The result is not checked: if the image cannot be loaded, the model is still returned, without
  // that texture.
  if (sprite) sprite->setTexture(textureFile);
  return sprite;
}

RefPtr<Sprite3D> Sprite3D::create(std::shared_ptr<const ModelData> model,
                                  RefPtr<Texture2D> texture) {
  if (!model) return nullptr;
  auto sprite = RefPtr<Sprite3D>::adopt(new Sprite3D(std::move(model)));
  sprite->texture_ = std::move(texture);
  return sprite;
}

void Sprite3D::setModel(std::shared_ptr<const ModelData> model) {
  if (model) model_ = std::move(model);
}

bool Sprite3D::setTexture(const std::string& textureFile) {
  RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(textureFile);
  if (!texture) return false;
  texture_ = std::move(texture);
  return true;
}

Aabb Sprite3D::getAABB() const {
  const Mat4 world = getNodeToWorldTransform();
  const Aabb& box = model_->bounds;
  // Starts from a real corner rather than zero, which would stretch the box to the world origin.
  Aabb result{world.transformPoint(box.min), world.transformPoint(box.min)};
  for (int corner = 1; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the number choose the maximum for x, y and z: corner 5 is max x, min y,
    // max z. All eight corners count, since a rotation can make any of them the extreme one.
    const Vec3 p = world.transformPoint({(corner & 1) ? box.max.x : box.min.x,
                                         (corner & 2) ? box.max.y : box.min.y,
                                         (corner & 4) ? box.max.z : box.min.z});
    result.min = {std::min(result.min.x, p.x), std::min(result.min.y, p.y),
                  std::min(result.min.z, p.z)};
    result.max = {std::max(result.max.x, p.x), std::max(result.max.y, p.y),
                  std::max(result.max.z, p.z)};
  }
  return result;
}

void Sprite3D::purgeModelCache() {
  // Models with no other holder are destroyed here. Those still in nodes live on, but loading the
  // same file again makes a separate copy.
  modelCache().clear();
}

void Sprite3D::removeUnusedModels() {
  std::erase_if(modelCache(),
                [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

void Sprite3D::draw(DrawContext& context) {
  const Color3B c = getFrameColor();
  context.pass().addMesh(
      {model_.get(), texture_.get(), getWorldTransform(), {c.r, c.g, c.b, getFrameOpacity()}});
}

}  // namespace engine
