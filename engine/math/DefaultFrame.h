#pragma once
// The frame size, in pixels, that the engine assumes until a view or a window
// says otherwise: the director's frame before the first view, the plain view a
// missing factory makes, and the window and offscreen size a platform opens
// when no size is asked for.

namespace engine {

inline constexpr int kDefaultFrameWidth = 960;
inline constexpr int kDefaultFrameHeight = 640;

}  // namespace engine
