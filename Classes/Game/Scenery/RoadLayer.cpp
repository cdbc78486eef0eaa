/*
 * Lays the road as a ring of pieces and looks after the parked police car. The crosswalk figures
 * follow from the piece length and count alone, and the traffic lights are placed by them. Each
 * step recycles the road first, then tests whether the car has been passed.
 */
#include "Game/Scenery/RoadLayer.h"

#include <cstdio>

#include "Game/Manager/Model3DManager.h"
#include "Game/Scenery/SceneryPieces.h"

namespace {

constexpr int kPlainKind = 1;
constexpr int kCrosswalkKind = 2;

std::string roadName(int kind, int variant) {
  char name[32];
  std::snprintf(name, sizeof name, "road_%d_%d", kind, variant);
  return name;
}

}  // namespace

engine::RefPtr<RoadLayer> RoadLayer::create(int backgroundType) {
  auto layer = engine::RefPtr<RoadLayer>::adopt(new RoadLayer());
  layer->init(backgroundType);
  return layer;
}

void RoadLayer::init(int backgroundType) {
  variant_ = backgroundType == 3 ? 3 : 1;
  const engine::Size size =
      Model3DManager::getInstance()->getModelSize(roadName(kPlainKind, variant_));
  setLayout(size, size.height);
  float y = kStartY;
  for (int i = 0; i < kPieceCount; ++i) {
    const int kind = i == kPieceCount - 1 ? kCrosswalkKind : kPlainKind;
    appendPiece(scenery::createPiece(roadName(kind, variant_)), y);
    y = getNextY();
  }
}

float RoadLayer::getFirstCrosswalkPositionY() const {
  // The last piece starts 49 lengths after the start and its centre is half a length on: with
  // length 100, -150 + 4950 = 4800.
  return getPieceSize().height * (kPieceCount - 0.5f) + kStartY;
}

float RoadLayer::getCrosswalkInterval() const {
  // A recycled piece lands one whole ring further on, 5000 units for length 100.
  return getPieceSize().height * kPieceCount;
}

bool RoadLayer::update(float dt, float scrolled) {
  RecyclingStrip::update(dt, scrolled);
  removeCopOncePassed();
  return false;
}

void RoadLayer::setCop() {
  if (cop_) return;
  cop_ = scenery::createPiece("cop");
  if (!cop_) return;
  cop_->setPosition(-getRoadWidth() * 0.25f, 0);
  const engine::Vec3 r = cop_->getRotation3D();
  cop_->setRotation3D({r.x, r.y, r.z + 90});
  addChild(cop_);
}

void RoadLayer::removeCopOncePassed() {
  if (!cop_) return;
  // The margin is one road piece's length, not the car's own size.
  const engine::Vec3 farEnd = cop_->getPosition3D() + engine::Vec3{0, getPieceSize().height, 0};
  if (projectPosition(farEnd).y >= 0) return;
  removeChild(cop_.get(), true);
  // Clearing the pointer lets setCop park a car again.
  cop_.reset();
}
