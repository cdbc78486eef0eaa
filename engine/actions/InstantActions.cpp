/*
 * Performs one-off effects on a node, or calls a function, from update. Progress is ignored, so
 * every update call repeats the effect; the composites give an instant part a single update before
 * stopping it.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<Show> Show::create() {
  return RefPtr<Show>::adopt(new Show());
}

void Show::update(float) {
  target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
  return RefPtr<Hide>::adopt(new Hide());
}

void Hide::update(float) {
  target_->setVisible(false);
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
  return RefPtr<CallFunc>::adopt(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
  // Calling an empty std::function would throw, so an empty one does nothing.
  if (function_) function_();
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
  return RefPtr<RemoveSelf>::adopt(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
  target_->removeFromParent(cleanup_);
}

}  // namespace engine
