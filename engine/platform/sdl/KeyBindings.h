#pragma once
// The desktop keys: Left/A and Right/D steer, Space/Enter tap the centre of the
// screen, P/Escape tap the pause button, F11 and Alt+Enter toggle fullscreen.

#include <SDL.h>

#include "engine/platform/sdl/InputMapper.h"

namespace engine::sdl {

KeyAction keyActionFor(SDL_Keycode key, Uint16 modifiers);

}  // namespace engine::sdl
