#pragma once
// One side's ground (tag 0) with a near row of buildings that may show shops
// (tag 1) and a far row behind it that never does (tag 2).

#include "Game/Scenery/SceneryDelegates.h"
#include "Game/Scenery/SceneryLayer.h"

class GroundLayer;

class OutsideLayer : public DelegatedLayer<OutsideLayerDelegate>,
                     public GroundDelegate,
                     public BuildingsDelegate {
 public:
  enum Tag { kGroundTag = 0, kNearRowTag = 1, kFarRowTag = 2 };
  // Distances of the rows from the road edge of the ground.
  static constexpr float kNearRowX = 200;
  static constexpr float kFarRowX = 680;

  static engine::RefPtr<OutsideLayer> create(int backgroundType, bool right);

  using engine::Node::update;
  bool update(float dt, float scrolled) override;
  const GroundLayer* getGround() const { return ground_; }
  engine::Vec2 projectPosition(engine::Vec3 point) override {
    return DelegatedLayer::projectPosition(point);
  }

 protected:
  OutsideLayer() = default;

 private:
  void setLayers(int backgroundType, bool right);

  // The strips, children for the layer's life.
  GroundLayer* ground_ = nullptr;
  SceneryLayer* nearRow_ = nullptr;
  SceneryLayer* farRow_ = nullptr;
};
