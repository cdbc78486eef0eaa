#pragma once
// The size the screens are laid out in, in design units, and the pixels a unit
// has in the pictures the asset generator draws: the window the desktop opens
// when no size is asked for shows them one to one, and the smallest window
// the layouts hold shows a unit a pixel. Numbers only, so anything may
// include it.

namespace DesignSize {

// Landscape; a portrait screen swaps the two.
inline constexpr int kWidth = 480;
inline constexpr int kHeight = 320;

// The atlas and the font pages hold this many pixels a unit, and the game runs
// with it as its content scale factor.
inline constexpr int kPixelsPerUnit = 2;

inline constexpr int kDefaultWindowWidth = kWidth * kPixelsPerUnit;
inline constexpr int kDefaultWindowHeight = kHeight * kPixelsPerUnit;
inline constexpr int kSmallestWindowWidth = kWidth;
inline constexpr int kSmallestWindowHeight = kHeight;

}  // namespace DesignSize
