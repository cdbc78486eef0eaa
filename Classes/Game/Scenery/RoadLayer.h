#pragma once
// The road: 50 pieces laid end to end from y = -150, the last one with a
// crosswalk, recycled as the camera passes them; and the police car parked
// across the road at the start for some characters.

#include "Game/Scenery/RecyclingStrip.h"
#include "Game/Scenery/SceneryDelegates.h"

class RoadLayer : public RecyclingStrip<RoadDelegate> {
 public:
  static constexpr int kPieceCount = 50;
  static constexpr float kStartY = -150;

  static engine::RefPtr<RoadLayer> create(int backgroundType);

  using engine::Node::update;
  bool update(float dt, float scrolled) override;

  float getRoadWidth() const { return getPieceSize().width; }
  // The centre of the first crosswalk piece, and the distance between crosswalks.
  float getFirstCrosswalkPositionY() const;
  float getCrosswalkInterval() const;
  int getVariant() const { return variant_; }

  // Parks the police car across the left inner lane at y = 0; it stays until
  // passed. A second call while it stands does nothing.
  void setCop();
  engine::Node* getCop() const { return cop_.get(); }

 protected:
  RoadLayer() = default;

 private:
  void init(int backgroundType);
  void removeCopOncePassed();

  int variant_ = 1;
  engine::RefPtr<engine::Node> cop_;
};
