#pragma once
// The interfaces that carry a point up the scenery tree. Every level adds its
// own 3D position to the point and passes it to its delegate, so a strip's
// point arrives at the objects layer as a world point, which it turns into a
// screen point (design units, origin bottom left). None is owned.

#include "engine/math/Geometry.h"

// What the objects layer does for the scenery root.
class BackGroundsDelegate {
 public:
  virtual ~BackGroundsDelegate() = default;
  // New nodes were added under the root: they need the chase camera's mask.
  virtual void setIsObjectsSet() = 0;
  virtual void replaceSkyboxColor(int index) = 0;
  virtual engine::Vec2 projectPosition(engine::Vec3 point) = 0;
};

// The one operation every other level asks of its parent.
class SceneryProjector {
 public:
  virtual ~SceneryProjector() = default;
  virtual engine::Vec2 projectPosition(engine::Vec3 point) = 0;
};

// Containers to the root.
class CenterLayerDelegate : public SceneryProjector {};
class InsideLayerDelegate : public SceneryProjector {};
class OutsideLayerDelegate : public SceneryProjector {};

// Strips to their container.
class RoadDelegate : public SceneryProjector {};
class TrafficLightsDelegate : public SceneryProjector {};
class TrafficSignsDelegate : public SceneryProjector {};
class SidewalkDelegate : public SceneryProjector {};
class StreetLampsDelegate : public SceneryProjector {};
class PolesDelegate : public SceneryProjector {};
class GroundDelegate : public SceneryProjector {};
class BuildingsDelegate : public SceneryProjector {};
