#pragma once
// The window the game opens when no size is asked for, and the smallest its
// layouts hold, as the desktop platform takes them.

#include "Assets/DesignSize.h"
#include "engine/platform/sdl/WindowLimits.h"

inline constexpr engine::sdl::WindowLimits kGameWindowLimits{
    DesignSize::kDefaultWindowWidth, DesignSize::kDefaultWindowHeight,
    DesignSize::kSmallestWindowWidth, DesignSize::kSmallestWindowHeight};
