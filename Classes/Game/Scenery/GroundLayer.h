#pragma once
// The ground of one side, five piece widths wide, tinted by the background
// type, from y = -150 to 3000, recycled as the camera passes it.

#include "Game/Scenery/RecyclingStrip.h"
#include "Game/Scenery/SceneryDelegates.h"

class GroundLayer : public RecyclingStrip<GroundDelegate> {
 public:
  static constexpr float kWidthScale = 5;

  static engine::RefPtr<GroundLayer> create(int backgroundType);

  float getGroundWidth() const { return getPieceSize().width * kWidthScale; }
  // The height buildings stand on.
  static float getGroundDepth() { return 5; }
  // The tint of background type 1 to 3 (white for any other).
  static engine::Color3B getGroundColour(int backgroundType);

 protected:
  GroundLayer() = default;

 private:
  void init(int backgroundType);
};
