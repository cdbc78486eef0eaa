/*
 * Shows a sprite frame as one textured rectangle. Whole images are wrapped in a frame first, so
 * both kinds share one path. Setting a frame fixes the content size and pixel scale; drawing then
 * derives the rectangle and texture coordinates from the frame, the scale and the flips.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<Sprite> Sprite::create(const std::string& imageFile) {
  RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(imageFile);
  if (!texture) return nullptr;
  return createWithSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
  if (!frame) return nullptr;
  return RefPtr<Sprite>::adopt(new Sprite(std::move(frame)));
}

Sprite::Sprite(RefPtr<SpriteFrame> frame) {
  setAnchorPoint({0.5f, 0.5f});
  setSpriteFrame(std::move(frame));
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
  RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  if (!frame) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
  // A null frame is ignored and the factory refuses one, so the quad methods can use frame_
  // unchecked.
  if (!frame) return;
  frame_ = std::move(frame);
  // Kept so that the quad and the content size use the same scale, even if the director's factor
  // changes later.
  unitsPerPixel_ = 1 / Director::getInstance().getContentScaleFactor();
  const Size original = frame_->getOriginalSize();
  setContentSize({original.width * unitsPerPixel_, original.height * unitsPerPixel_});
}

Rect Sprite::getQuadRect() const {
  const Size original = frame_->getOriginalSize();
  // The offset is measured from the centre of the untrimmed picture, so a flip negates it;
  // otherwise uneven trimmed borders would stay on the wrong side.
  const Size trimmed = frame_->getRect().size;
  const Vec2 offset{flippedX_ ? -frame_->getOffset().x : frame_->getOffset().x,
                    flippedY_ ? -frame_->getOffset().y : frame_->getOffset().y};
  const float k = unitsPerPixel_;
  // With an original width of 100, a trimmed width of 60 and an offset of 10, the left edge is
  // (100 - 60) * 0.5 + 10 = 30. Flipped it is 20 - 10 = 10, so 30..90 mirrors to 10..70.
  return {((original.width - trimmed.width) * 0.5f + offset.x) * k,
          ((original.height - trimmed.height) * 0.5f + offset.y) * k, trimmed.width * k,
          trimmed.height * k};
}

UvRect Sprite::getQuadUv() const {
  const Size textureSize = frame_->getTexture()->getContentSize();
  const Rect region = frame_->getRectInTexture();
  const float u0 = region.getMinX() / textureSize.width;
  const float u1 = region.getMaxX() / textureSize.width;
  const float v0 = region.getMinY() / textureSize.height;  // the region's top row
  const float v1 = region.getMaxY() / textureSize.height;
  UvRect uv;
  if (frame_->isRotated()) {
    // Stored a quarter turn clockwise: the picture's top edge runs down the
    // region's right side.
    uv = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
  } else {
    // Corners run bottom-left, bottom-right, top-left, top-right. v1 is the region's lower row, so
    // it goes to the bottom pair.
    uv = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
  }
  // Flips swap the picture's corners after rotation is resolved, so they act on its own axes
  // however it is stored. Both together make a half turn.
  if (flippedX_) {
    std::swap(uv.bottomLeft, uv.bottomRight);
    std::swap(uv.topLeft, uv.topRight);
  }
  if (flippedY_) {
    std::swap(uv.bottomLeft, uv.topLeft);
    std::swap(uv.bottomRight, uv.topRight);
  }
  return uv;
}

void Sprite::draw(DrawContext& context) {
  const Color3B c = getFrameColor();
  context.addRect(*this, getTexture(), getQuadRect(), {c.r, c.g, c.b, getFrameOpacity()},
                  getQuadUv());
}

}  // namespace engine
