#pragma once
// A 3D model node: a model file (glTF binary content, whatever its extension),
// drawn lit, with an optional texture that can be replaced, tinted by the
// node's colour and opacity. Models are read once per file and shared.

#include <memory>
#include <string>

#include "engine/model/ModelData.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite3D : public Node {
 public:
  // Empty when the model cannot be read (the loader logs why).
  static RefPtr<Sprite3D> create(const std::string& modelFile);
  static RefPtr<Sprite3D> create(const std::string& modelFile, const std::string& textureFile);
  // From a model already loaded (ModelShelf); `texture` may be empty.
  static RefPtr<Sprite3D> create(std::shared_ptr<const ModelData> model, RefPtr<Texture2D> texture);

  // The shared model of a file; empty when it cannot be read. Read once per
  // file: later calls find it without touching the disk.
  static std::shared_ptr<const ModelData> loadModel(const std::string& modelFile);

  // False, texture unchanged, when the image cannot be loaded.
  bool setTexture(const std::string& textureFile);
  void setTexture(RefPtr<Texture2D> texture) { texture_ = std::move(texture); }
  Texture2D* getTexture() const { return texture_.get(); }

  const ModelData& getModel() const { return *model_; }
  // Another model for the node (a reused node shows another piece); ignored
  // when empty.
  void setModel(std::shared_ptr<const ModelData> model);
  // The model's box in its own space, and as the world-axis box around it
  // after the node's world transform.
  const Aabb& getModelBounds() const { return model_->bounds; }
  Aabb getAABB() const;

  // Forgets the shared models (nodes keep theirs) and tells the renderer.
  static void purgeModelCache();
  // Forgets the shared models no node holds (their vertices and GPU copies
  // go); files that failed stay remembered as such. Done each time a scene
  // has gone.
  static void removeUnusedModels();

  void draw(DrawContext& context) override;

 protected:
  explicit Sprite3D(std::shared_ptr<const ModelData> model) : model_(std::move(model)) {}

 private:
  std::shared_ptr<const ModelData> model_;
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
