#pragma once
// Image buttons of the game's screens, made from atlas frames: the pressed and
// disabled looks are the same picture tinted grey.

#include <string>

#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

namespace ImageButton {

constexpr engine::Color3B kButtonTint{178, 178, 178};

// The frame as a sprite tinted `tint`; empty when the atlas lacks it.
engine::RefPtr<engine::Sprite> tintedSprite(const std::string& frame, engine::Color3B tint);

// Empty (with a log line) when the atlas lacks the frame.
engine::RefPtr<engine::MenuItemImage> create(const std::string& frame,
                                             engine::MenuItem::Callback callback,
                                             engine::Color3B tint = kButtonTint);

}  // namespace ImageButton
