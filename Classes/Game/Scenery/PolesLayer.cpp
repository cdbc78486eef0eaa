/*
 * Sets up one side's poles as a recycling strip with a spacing chosen by background type.
 */
#include "Game/Scenery/PolesLayer.h"

#include "Game/Manager/Model3DManager.h"

engine::RefPtr<PolesLayer> PolesLayer::create(int backgroundType, bool turned) {
  auto layer = engine::RefPtr<PolesLayer>::adopt(new PolesLayer());
  layer->init(backgroundType, turned);
  return layer;
}

void PolesLayer::init(int backgroundType, bool turned) {
  setLayout(Model3DManager::getInstance()->getModelSize("pole"),
            backgroundType == 1 ? 825.0f : 550.0f);
  // Spacing 550 gives six poles, the last at y = 2870; 825 gives four, the last at 2595.
  fillWithModel("pole", 120, 3120, turned);
}
