#pragma once
// One picture inside an atlas texture.

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // `rect` is in texture pixels, origin at the top-left of the texture, sized as
  // the picture stands upright. A rotated frame is stored turned a quarter turn
  // clockwise, so in the texture it covers rect.size with width and height swapped.
  // `offset` moves the trimmed picture's centre from the centre of `originalSize`
  // (y up), the size it had before the atlas tool trimmed transparent borders.
  SpriteFrame(RefPtr<Texture2D> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
      : texture_(std::move(texture)),
        rect_(rect),
        rotated_(rotated),
        offset_(offset),
        originalSize_(originalSize) {}

  // A frame showing a whole texture.
  static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture2D> texture) {
    const Size size = texture->getContentSize();
    return makeRef<SpriteFrame>(std::move(texture), Rect({0, 0}, size), false, Vec2(), size);
  }

  const RefPtr<Texture2D>& getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

  // The pixels the frame covers in the texture (rect with its sides swapped when rotated).
  Rect getRectInTexture() const {
    if (!rotated_) return rect_;
    return {rect_.origin, Size(rect_.size.height, rect_.size.width)};
  }

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
