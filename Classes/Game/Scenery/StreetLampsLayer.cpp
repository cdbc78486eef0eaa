/*
 * Sets up one side's street lamps as a recycling strip.
 */
#include "Game/Scenery/StreetLampsLayer.h"

#include "Game/Manager/Model3DManager.h"

engine::RefPtr<StreetLampsLayer> StreetLampsLayer::create(int backgroundType, bool turned) {
  auto layer = engine::RefPtr<StreetLampsLayer>::adopt(new StreetLampsLayer());
  layer->init(backgroundType, turned);
  return layer;
}

void StreetLampsLayer::init(int backgroundType, bool turned) {
  setLayout(Model3DManager::getInstance()->getModelSize("streetlamp"),
            backgroundType == 3 ? 1005.0f : 670.0f);
  // Spacing 670 gives five lamps, the last at y = 3220; 1005 gives three, the last at 2550.
  fillWithModel("streetlamp", 540, 3540, turned);
}
