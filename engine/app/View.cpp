/*
 * Keeps the factory in a function-local static, built on first use, so setFactory and create work
 * even during other units' static initialisation.
 */
#include "engine/app/View.h"

#include "engine/math/DefaultFrame.h"

namespace engine {
namespace {

View::Factory& factory() {
  static View::Factory installed;
  return installed;
}

}  // namespace

RefPtr<View> View::create(const std::string& title) {
  if (factory()) return factory()(title);
  return makeRef<View>(title, Size(kDefaultFrameWidth, kDefaultFrameHeight));
}

void View::setFactory(Factory newFactory) {
  factory() = std::move(newFactory);
}

}  // namespace engine
