#pragma once
// What the X server itself says about an SDL window. SDL takes the size it
// asked a window manager for as granted; with no window manager nobody grants
// it, and the window keeps its old size while SDL reports the new one.

#include <SDL.h>

#include <optional>

namespace engine::sdl::x11 {

// The window's place and size as the X server has it; empty when the window
// is not an X11 window (Wayland, offscreen).
std::optional<SDL_Rect> geometry(SDL_Window* window);

// Whether a window manager runs on the window's screen (one that follows the
// desktop conventions announces itself on the root window).
bool hasWindowManager(SDL_Window* window);

// Moves and sizes the window, and waits until the server has done it.
void moveResize(SDL_Window* window, const SDL_Rect& rect);

}  // namespace engine::sdl::x11
