/*
 * Turns an action's progress into an index into a list of frames and puts that frame on the target
 * sprite. The start notes the frame the sprite had, updates swap frames as the index changes, and
 * stopping can put the noted one back.
 */
#include "engine/nodes/Animate.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                                bool restoreOriginalFrame) {
  // Null entries go first, so the duration, delay times count, covers real frames only.
  std::erase(frames, nullptr);
  ENGINE_CHECK_OR_RETURN(!frames.empty(), nullptr, "a frame animation needs at least one frame");
  return RefPtr<Animate>::adopt(
      new Animate(std::move(frames), delayPerFrame, restoreOriginalFrame));
}

Animate::Animate(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, bool restore)
    : FiniteAction(delayPerFrame * static_cast<float>(frames.size())),
      frames_(std::move(frames)),
      restore_(restore) {}

void Animate::startWithTarget(Node* target) {
  FiniteAction::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  ENGINE_ASSERT(sprite, "frame animation runs on sprites only");
  original_ = sprite ? sprite->getSpriteFrame() : nullptr;
  showing_ = false;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite) return;
  const auto count = frames_.size();
  // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which the min brings back to 3.
  const auto index = std::min(count - 1, static_cast<std::size_t>(t * static_cast<float>(count)));
  // showing_ is false after a start, so a rerun sets its frame even where shown_ still matches.
  if (showing_ && index == shown_) return;
  shown_ = index;
  showing_ = true;
  sprite->setSpriteFrame(frames_[index]);
}

void Animate::stop() {
  if (restore_ && original_) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
  }
  original_.reset();
  FiniteAction::stop();
}

}  // namespace engine
