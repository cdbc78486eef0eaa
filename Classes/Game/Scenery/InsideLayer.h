#pragma once
// One side's sidewalk (tag 0) with its street lamps near the road (tag 1) and
// its poles near the outer edge (tag 2). The left side mirrors the right.

#include "Game/Scenery/SceneryDelegates.h"
#include "Game/Scenery/SceneryLayer.h"

class SidewalkLayer;

class InsideLayer : public DelegatedLayer<InsideLayerDelegate>,
                    public SidewalkDelegate,
                    public StreetLampsDelegate,
                    public PolesDelegate {
 public:
  enum Tag { kSidewalkTag = 0, kStreetLampsTag = 1, kPolesTag = 2 };
  // Lamps stand this far inside the road edge of the sidewalk, poles as far
  // inside its outer edge.
  static constexpr float kFurnitureInset = 22.5f;

  static engine::RefPtr<InsideLayer> create(int backgroundType, bool right);

  using engine::Node::update;
  bool update(float dt, float scrolled) override;
  engine::Vec2 projectPosition(engine::Vec3 point) override {
    return DelegatedLayer::projectPosition(point);
  }

  // 0 without a sidewalk.
  float getSidewalkWidth() const;
  const SidewalkLayer* getSidewalk() const { return sidewalk_; }

 protected:
  InsideLayer() = default;

 private:
  void setLayers(int backgroundType, bool right);

  // The strips, children for the layer's life.
  SidewalkLayer* sidewalk_ = nullptr;
  SceneryLayer* lamps_ = nullptr;
  SceneryLayer* poles_ = nullptr;
};
