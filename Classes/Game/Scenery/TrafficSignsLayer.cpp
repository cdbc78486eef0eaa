#include "Game/Scenery/TrafficSignsLayer.h"

#include <array>

namespace {

// Metres of each place's sign; place 1 stands at the start instead.
constexpr std::array<int, TrafficSignSprite::kPlaceCount> kPlaceDistances = {0,   200,  350,  500,
                                                                             700, 1000, 1200, 1500};

}  // namespace

engine::RefPtr<TrafficSignsLayer> TrafficSignsLayer::create() {
  auto layer = engine::RefPtr<TrafficSignsLayer>::adopt(new TrafficSignsLayer());
  layer->setSign();
  return layer;
}

float TrafficSignsLayer::getPlacePositionY(int place) {
  if (place == 1) return kStartY;
  if (place < 1 || place > TrafficSignSprite::kPlaceCount) return 0;
  return 100.0f * static_cast<float>(kPlaceDistances[static_cast<std::size_t>(place - 1)]);
}

void TrafficSignsLayer::setSign() {
  if (sign_) return;
  sign_ = TrafficSignSprite::create(place_);
  if (!sign_) return;
  sign_->setPosition(0, nextY_);
  addChild(sign_);
}

bool TrafficSignsLayer::update(float /*dt*/, float /*scrolled*/) {
  // Past the last place the sign stays where it is, and the place stops
  // counting so that a long run cannot overflow it.
  if (!sign_ || place_ > TrafficSignSprite::kPlaceCount) return false;
  const engine::Vec3 farEnd = sign_->getPosition3D() + engine::Vec3{0, kPieceSize.height, 0};
  if (projectPosition(farEnd).y >= 0) return false;
  ++place_;
  if (place_ > TrafficSignSprite::kPlaceCount) return false;
  nextY_ = getPlacePositionY(place_);
  sign_->updatePlace(place_);
  sign_->setPositionY(nextY_);
  return false;
}
