#pragma once
// Frame animation: shows sprite frames one after another on a Sprite, each for
// `delayPerFrame` seconds. The last frame stays, or the sprite's frame from
// before the animation comes back when `restoreOriginalFrame` is set.

#include <vector>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace engine {

class Animate final : public FiniteAction {
 public:
  // Empty when there is no frame.
  static RefPtr<Animate> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                                bool restoreOriginalFrame = false);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Animate(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, bool restore);

  std::vector<RefPtr<SpriteFrame>> frames_;
  bool restore_;
  RefPtr<SpriteFrame> original_;
  std::size_t shown_ = 0;
  bool showing_ = false;
};

}  // namespace engine
