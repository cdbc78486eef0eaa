#pragma once
// A 2D picture: a sprite frame of a loaded atlas, or a whole image file. Its
// content size is the frame's untrimmed size in design units (pixels divided by
// the director's content scale factor, read when the frame is set); the anchor
// is the centre.

#include <string>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
 public:
  // Empty (nothing is logged here: the caches log what they could not find)
  // when the file or frame is missing.
  static RefPtr<Sprite> create(const std::string& imageFile);
  static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
  static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);

  // The new frame's size becomes the content size. False, frame unchanged,
  // when the name is unknown.
  bool setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(RefPtr<SpriteFrame> frame);
  const RefPtr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  Texture2D* getTexture() const { return frame_ ? frame_->getTexture().get() : nullptr; }

  bool isFlippedX() const { return flippedX_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedY() const { return flippedY_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }

  // Where the picture's pixels sit in the node's space (trimmed borders left
  // out) and the texture coordinates of its corners.
  Rect getQuadRect() const;
  UvRect getQuadUv() const;

  void draw(DrawContext& context) override;

 protected:
  explicit Sprite(RefPtr<SpriteFrame> frame);

 private:
  RefPtr<SpriteFrame> frame_;
  float unitsPerPixel_ = 1;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
