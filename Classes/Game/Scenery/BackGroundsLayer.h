#pragma once
// The root of the town around the road: the street in the middle (tag 1), a
// sidewalk on each side (tags 2 right, 3 left) and the ground with its rows of
// buildings beyond each sidewalk (tags 4 right, 5 left). Every child is added
// with z-order equal to its tag. The run controller steps it as its
// DMBackDelegate; the objects layer answers it as its BackGroundsDelegate.

#include <array>
#include <optional>

#include "Game/Manager/DMDelegates.h"
#include "Game/Scenery/SceneryDelegates.h"
#include "engine/render/SkyCover.h"
#include "engine/scene/Scene.h"

class CenterLayer;
class InsideLayer;
class OutsideLayer;

class BackGroundsLayer : public engine::Layer,
                         public DMBackDelegate,
                         public CenterLayerDelegate,
                         public InsideLayerDelegate,
                         public OutsideLayerDelegate {
 public:
  enum Tag {
    kCenterTag = 1,
    kRightInsideTag = 2,
    kLeftInsideTag = 3,
    kRightOutsideTag = 4,
    kLeftOutsideTag = 5,
  };

  static engine::RefPtr<BackGroundsLayer> create(int playerType);

  // 2 for characters 2, 3, 6 and 7; 3 for 8 and 10; 1 for all others.
  static int convertPlayerTypeToBackgroundType(int playerType);

  BackGroundsDelegate* getDelegate() const { return delegate_; }
  void setDelegate(BackGroundsDelegate* delegate) { delegate_ = delegate; }

  using engine::Node::update;
  // Steps the containers (centre, right inside, right outside, left inside,
  // left outside) and asks for the camera mask when any of them added nodes.
  void update(float dt, float scrolled) override;
  engine::Vec2 projectPosition(engine::Vec3 point) override;

  // The floor the road, sidewalks and ground hide wherever it is seen, in
  // world space (unset while a strip is incomplete), for the sky.
  engine::SkyCover getGroundCover() const;

  // Parks the police car on the road.
  void setCop();

  int getBackgroundType() const { return backgroundType_; }

 protected:
  BackGroundsLayer() = default;

 private:
  void setLayers(int backgroundType);
  std::array<std::optional<engine::Aabb>, 5> getFloorStrips() const;

  BackGroundsDelegate* delegate_ = nullptr;
  int backgroundType_ = 1;
  // The five containers, children for the layer's life.
  CenterLayer* center_ = nullptr;
  InsideLayer* rightInside_ = nullptr;
  OutsideLayer* rightOutside_ = nullptr;
  InsideLayer* leftInside_ = nullptr;
  OutsideLayer* leftOutside_ = nullptr;
};
