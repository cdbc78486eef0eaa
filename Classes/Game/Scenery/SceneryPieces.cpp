#include "Game/Scenery/SceneryPieces.h"

#include "Game/Manager/Model3DManager.h"
#include "engine/base/Log.h"

namespace scenery {

engine::RefPtr<engine::Sprite3D> createPiece(const std::string& baseName) {
  auto piece = engine::Sprite3D::create(Model3DManager::getModelName(baseName),
                                        Model3DManager::getTextureName(baseName));
  // The loader has warned about the file, once; each piece it leaves out is commentary.
  if (!piece) engine::log("scenery: no model for piece %s", baseName.c_str());
  return piece;
}

engine::RefPtr<engine::Sprite3D> createUntexturedPiece(const std::string& modelFile) {
  auto piece = engine::Sprite3D::create(modelFile);
  if (!piece) engine::log("scenery: no model %s", modelFile.c_str());
  return piece;
}

void turnAround(engine::Node& node) {
  const engine::Vec3 r = node.getRotation3D();
  // Added to the rotation the node already has, so a second call turns it back to its first
  // facing.
  node.setRotation3D({r.x, r.y, r.z + 180});
}

}  // namespace scenery
