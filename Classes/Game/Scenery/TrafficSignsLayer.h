#pragma once
// The one distance sign at the left road edge. It stands at y = 1000 at the
// start and, each time it has been passed, moves on to the next mission
// distance (100 units to the metre), eight places in all; after the last it
// stays behind.

#include "Game/Scenery/SceneryDelegates.h"
#include "Game/Scenery/SceneryLayer.h"
#include "Game/Scenery/TrafficSignSprite.h"

class TrafficSignsLayer : public DelegatedLayer<TrafficSignsDelegate> {
 public:
  static constexpr float kStartY = 1000;
  static constexpr engine::Size kPieceSize{175, 25};

  static engine::RefPtr<TrafficSignsLayer> create();

  using engine::Node::update;
  bool update(float dt, float scrolled) override;

  // The y of the sign for `place` (1 to 8); 0 for any other place.
  static float getPlacePositionY(int place);

  int getPlace() const { return place_; }
  float getNextY() const { return nextY_; }
  TrafficSignSprite* getSign() const { return sign_.get(); }

 protected:
  TrafficSignsLayer() = default;

 private:
  void setSign();

  int place_ = 1;
  float nextY_ = kStartY;
  engine::RefPtr<TrafficSignSprite> sign_;
};
