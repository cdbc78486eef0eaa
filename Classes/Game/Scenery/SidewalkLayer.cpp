/*
 * Lays one side's slabs end to end, with the background type as part of the model name: type 2
 * loads sidewalk_2.
 */
#include "Game/Scenery/SidewalkLayer.h"

#include <string>

#include "Game/Manager/Model3DManager.h"

engine::RefPtr<SidewalkLayer> SidewalkLayer::create(int backgroundType) {
  auto layer = engine::RefPtr<SidewalkLayer>::adopt(new SidewalkLayer());
  layer->init(backgroundType);
  return layer;
}

void SidewalkLayer::init(int backgroundType) {
  const std::string name = "sidewalk_" + std::to_string(backgroundType);
  const engine::Size size = Model3DManager::getInstance()->getModelSize(name);
  setLayout(size, size.height);
  // Never turned; the container shifts the left side instead.
  fillWithModel(name, -150, 3000, false);
}
