#pragma once
// The interface colours: bright, saturated, outlined in one deep navy.

#include "engine/base/Color.h"

namespace assetgen::images {

inline constexpr engine::Color4B kInk{38, 48, 92, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kSky{85, 211, 255, 255};
inline constexpr engine::Color4B kOrange{255, 150, 40, 255};
inline constexpr engine::Color4B kGreen{96, 204, 80, 255};
inline constexpr engine::Color4B kPink{255, 108, 156, 255};
inline constexpr engine::Color4B kYellow{255, 214, 64, 255};
inline constexpr engine::Color4B kPurple{150, 104, 230, 255};
inline constexpr engine::Color4B kRed{240, 82, 70, 255};
inline constexpr engine::Color4B kGrey{170, 176, 190, 255};
inline constexpr engine::Color4B kGold{255, 190, 40, 255};

// One theme colour per character, for its title and name plate.
inline constexpr engine::Color4B kCharacterColors[10] = {
    {70, 130, 240, 255},   // motorcycle officer
    {236, 72, 60, 255},    // pizza rider
    {255, 140, 30, 255},   // postman
    {140, 80, 220, 255},   // gang rider
    {255, 100, 170, 255},  // police girl
    {196, 130, 60, 255},   // noodle delivery
    {90, 190, 70, 255},    // mum on her bicycle
    {220, 40, 70, 255},    // hero
    {30, 180, 170, 255},   // mascot
    {130, 140, 70, 255},   // old man
};

}  // namespace assetgen::images
