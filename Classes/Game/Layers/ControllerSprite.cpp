/*
 * Builds a controller picture from an atlas frame and switches its flag and tint together; create
 * sets only the flag, so a new sprite keeps the colour it was made with.
 */
#include "Game/Layers/ControllerSprite.h"

#include "engine/resources/SpriteFrameCache.h"

engine::RefPtr<ControllerSprite> ControllerSprite::create(const std::string& frameName) {
  auto frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  if (!frame) return nullptr;
  auto sprite = engine::RefPtr<ControllerSprite>::adopt(new ControllerSprite(std::move(frame)));
  sprite->setIsActive(true);
  return sprite;
}

void ControllerSprite::activate() {
  isActive_ = true;
  setColor(kActiveColor);
}

void ControllerSprite::deactivate() {
  isActive_ = false;
  setColor(kPressedColor);
}
