/*
 * Assembles the land beyond one sidewalk, a recycled ground strip under two independently drawn
 * rows of buildings, with x = 0 at the ground's road edge.
 */
#include "Game/Scenery/OutsideLayer.h"

#include "Game/Scenery/BuildingsLayer.h"
#include "Game/Scenery/GroundLayer.h"

engine::RefPtr<OutsideLayer> OutsideLayer::create(int backgroundType, bool right) {
  auto layer = engine::RefPtr<OutsideLayer>::adopt(new OutsideLayer());
  layer->setLayers(backgroundType, right);
  return layer;
}

void OutsideLayer::setLayers(int backgroundType, bool right) {
  const float side = right ? 1.0f : -1.0f;

  auto ground = GroundLayer::create(backgroundType);
  ground->setDelegate(static_cast<GroundDelegate*>(this));
  const float width = ground->getGroundWidth();
  const float depth = GroundLayer::getGroundDepth();
  // The ground reaches from its origin towards +x.
  if (!right) ground->setPositionX(-width);
  addChild(ground, kGroundTag, kGroundTag);
  ground_ = ground.get();

  // The last argument is what separates the rows: false lets this one draw shops.
  auto nearRow = BuildingsLayer::create(backgroundType, !right, false);
  nearRow->setDelegate(static_cast<BuildingsDelegate*>(this));
  nearRow->setPosition3D({side * kNearRowX, 0, depth});
  addChild(nearRow, kNearRowTag, kNearRowTag);
  nearRow_ = nearRow.get();

  auto farRow = BuildingsLayer::create(backgroundType, !right, true);
  farRow->setDelegate(static_cast<BuildingsDelegate*>(this));
  farRow->setPosition3D({side * kFarRowX, 0, depth});
  addChild(farRow, kFarRowTag, kFarRowTag);
  farRow_ = farRow.get();
}

bool OutsideLayer::update(float dt, float scrolled) {
  // The ground only moves its pieces and answers false, so a true result comes from the rows, each
  // adding at most one piece a step.
  return updateSceneryChildren({ground_, nearRow_, farRow_}, dt, scrolled);
}
