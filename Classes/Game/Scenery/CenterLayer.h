#pragma once
// The middle of the street: the road (tag 0), the traffic lights over its
// crosswalks (tag 1) and the distance sign at its left edge (tag 2).

#include "Game/Scenery/SceneryDelegates.h"
#include "Game/Scenery/SceneryLayer.h"

class RoadLayer;

class CenterLayer : public DelegatedLayer<CenterLayerDelegate>,
                    public RoadDelegate,
                    public TrafficLightsDelegate,
                    public TrafficSignsDelegate {
 public:
  enum Tag { kRoadTag = 0, kTrafficLightsTag = 1, kTrafficSignsTag = 2 };
  static constexpr float kSignInset = 22.5f;

  static engine::RefPtr<CenterLayer> create(int backgroundType);

  using engine::Node::update;
  bool update(float dt, float scrolled) override;
  engine::Vec2 projectPosition(engine::Vec3 point) override {
    return DelegatedLayer::projectPosition(point);
  }

  // 0 without a road.
  float getRoadWidth() const;
  void setCop();
  const RoadLayer* getRoad() const { return road_; }

 protected:
  CenterLayer() = default;

 private:
  void setLayers(int backgroundType);

  // The strips, children for the layer's life.
  RoadLayer* road_ = nullptr;
  SceneryLayer* lights_ = nullptr;
  SceneryLayer* signs_ = nullptr;
};
