/*
 * Creates views through a replaceable factory, with a plain view as the fallback.
 */
#include "engine/app/View.h"

namespace engine {
namespace {

View::Factory& factory() {
  // Local to the function, so it is constructed even when first used during static initialisation.
  static View::Factory installed;
  return installed;
}

}  // namespace

RefPtr<View> View::create(const std::string& title) {
  if (factory()) return factory()(title);
  return makeRef<View>(title, Size{960, 640});
}

void View::setFactory(Factory newFactory) {
  factory() = std::move(newFactory);
}

}  // namespace engine
