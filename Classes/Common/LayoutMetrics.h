#pragma once
// How a window compares with the reference screen the layouts were drawn for:
// 320 x 480 on an iPhone, 640 x 960 everywhere else, turned landscape when the
// window is at least as wide as it is tall. All sizes are in design units.

#include "engine/base/Device.h"
#include "engine/math/Geometry.h"

enum class ReferenceScreen { IPhone, Other };

class LayoutMetrics {
 public:
  LayoutMetrics(engine::Size window, ReferenceScreen reference);

  // None of the engine's targets is an iPhone.
  static ReferenceScreen referenceFor(engine::TargetPlatform platform);

  engine::Size getReferenceSize() const;
  bool isOrientationPortrait() const;
  // The smaller of the two side ratios window / reference.
  float getScaleRate() const;
  // The other references are twice the iPhone's, so their rates are doubled to
  // stay in iPhone points.
  float getAdjustRate() const;
  float getScaleRateFill() const;
  float getAdjustRateFill() const;
  float getValueOnScale(float value) const;
  float getAdHeight() const;

 private:
  float platformFactor() const;

  engine::Size window_;
  ReferenceScreen reference_;
};
