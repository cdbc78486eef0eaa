/*
 * Assembles one sidewalk with its lamps and poles, measured from the road edge at x = 0, with the
 * left side at negative x.
 */
#include "Game/Scenery/InsideLayer.h"

#include "Game/Scenery/PolesLayer.h"
#include "Game/Scenery/SidewalkLayer.h"
#include "Game/Scenery/StreetLampsLayer.h"

engine::RefPtr<InsideLayer> InsideLayer::create(int backgroundType, bool right) {
  auto layer = engine::RefPtr<InsideLayer>::adopt(new InsideLayer());
  layer->setLayers(backgroundType, right);
  return layer;
}

void InsideLayer::setLayers(int backgroundType, bool right) {
  const float side = right ? 1.0f : -1.0f;

  auto sidewalk = SidewalkLayer::create(backgroundType);
  sidewalk->setDelegate(static_cast<SidewalkDelegate*>(this));
  const float width = sidewalk->getSidewalkWidth();
  const float depth = SidewalkLayer::getSidewalkDepth();
  // The slabs reach from their origin towards +x.
  if (!right) sidewalk->setPositionX(-width);
  addChild(sidewalk, kSidewalkTag, kSidewalkTag);
  sidewalk_ = sidewalk.get();

  // The left side's furniture is created turned, the right side's is not.
  auto lamps = StreetLampsLayer::create(backgroundType, !right);
  lamps->setDelegate(static_cast<StreetLampsDelegate*>(this));
  lamps->setPosition3D({side * kFurnitureInset, 0, depth});
  addChild(lamps, kStreetLampsTag, kStreetLampsTag);
  lamps_ = lamps.get();

  auto poles = PolesLayer::create(backgroundType, !right);
  poles->setDelegate(static_cast<PolesDelegate*>(this));
  // Measured back from the outer edge: at width 200 the poles stand at x = 177.5 on the right and
  // -177.5 on the left.
  poles->setPosition3D({side * (width - kFurnitureInset), 0, depth});
  addChild(poles, kPolesTag, kPolesTag);
  poles_ = poles.get();
}

bool InsideLayer::update(float dt, float scrolled) {
  return updateSceneryChildren({sidewalk_, lamps_, poles_}, dt, scrolled);
}

float InsideLayer::getSidewalkWidth() const {
  return sidewalk_ ? sidewalk_->getSidewalkWidth() : 0;
}
