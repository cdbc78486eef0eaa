#pragma once
// A steering controller's picture: white when free, greyed while pressed.

#include <string>

#include "engine/nodes/Sprite.h"

class ControllerSprite : public engine::Sprite {
 public:
  static constexpr engine::Color3B kActiveColor{255, 255, 255};
  static constexpr engine::Color3B kPressedColor{166, 166, 166};

  // Empty when the atlas has no such frame.
  static engine::RefPtr<ControllerSprite> create(const std::string& frameName);

  bool getIsActive() const { return isActive_; }
  void setIsActive(bool value) { isActive_ = value; }

  void activate();
  void deactivate();

 protected:
  explicit ControllerSprite(engine::RefPtr<engine::SpriteFrame> frame) : Sprite(std::move(frame)) {}

 private:
  bool isActive_ = false;
};
