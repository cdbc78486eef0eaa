/*
 * Builds a menu button from a single atlas frame, using it plain for the normal look and tinted
 * for the other two.
 */
#include "Common/ImageButton.h"

#include "engine/base/Log.h"

namespace ImageButton {

engine::RefPtr<engine::Sprite> tintedSprite(const std::string& frame, engine::Color3B tint) {
  auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (sprite) sprite->setColor(tint);
  return sprite;
}

engine::RefPtr<engine::MenuItemImage> create(const std::string& frame,
                                             engine::MenuItem::Callback callback,
                                             engine::Color3B tint) {
  auto normal = engine::Sprite::createWithSpriteFrameName(frame);
  // Tested before the tinted sprites are made, so a missing frame ends here with one warning from
  // this function and no half-built button. Callers must expect null.
  if (!normal) {
    engine::logWarning("ImageButton: no frame %s", frame.c_str());
    return nullptr;
  }
  return engine::MenuItemImage::create(normal, tintedSprite(frame, tint), tintedSprite(frame, tint),
                                       std::move(callback));
}

}  // namespace ImageButton
