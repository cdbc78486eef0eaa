#include "Common/LayoutMetrics.h"

#include <algorithm>

#include "Assets/DesignSize.h"

namespace {

// The iPhone's screen in points is the design size; the others have the
// generated pictures' pixels a unit.
constexpr engine::Size kIPhonePortrait{DesignSize::kHeight, DesignSize::kWidth};
constexpr engine::Size kOtherPortrait{DesignSize::kHeight * DesignSize::kPixelsPerUnit,
                                      DesignSize::kWidth* DesignSize::kPixelsPerUnit};

// A reference side of 0 cannot be compared with; it counts as no room at all.
float ratio(float side, float referenceSide) {
  return referenceSide == 0 ? 0.0f : side / referenceSide;
}

}  // namespace

LayoutMetrics::LayoutMetrics(engine::Size window, ReferenceScreen reference)
    : window_(window), reference_(reference) {}

ReferenceScreen LayoutMetrics::referenceFor(engine::TargetPlatform platform) {
  // Listed one by one so that a new target has to choose its reference here.
  switch (platform) {
    case engine::TargetPlatform::LinuxDesktop:
    case engine::TargetPlatform::Android:
      return ReferenceScreen::Other;
  }
  return ReferenceScreen::Other;
}

engine::Size LayoutMetrics::getReferenceSize() const {
  const engine::Size portrait =
      reference_ == ReferenceScreen::IPhone ? kIPhonePortrait : kOtherPortrait;
  if (window_.width >= window_.height) return {portrait.height, portrait.width};
  return portrait;
}

bool LayoutMetrics::isOrientationPortrait() const {
  return window_.height > window_.width;
}

float LayoutMetrics::getScaleRate() const {
  const engine::Size reference = getReferenceSize();
  return std::min(ratio(window_.width, reference.width), ratio(window_.height, reference.height));
}

float LayoutMetrics::platformFactor() const {
  return reference_ == ReferenceScreen::IPhone ? 1.0f : DesignSize::kPixelsPerUnit;
}

float LayoutMetrics::getAdjustRate() const {
  return platformFactor() * getScaleRate();
}

// A fill rate for tall portrait windows was planned, but both of its branches
// come to the plain scale rate, so that is what it is.
float LayoutMetrics::getScaleRateFill() const {
  return getScaleRate();
}

float LayoutMetrics::getAdjustRateFill() const {
  return platformFactor() * getScaleRateFill();
}

float LayoutMetrics::getValueOnScale(float value) const {
  return value * getAdjustRate();
}

float LayoutMetrics::getAdHeight() const {
  return 50.0f * platformFactor();
}
