#include "engine/platform/sdl/KeyBindings.h"

namespace engine::sdl {

KeyAction keyActionFor(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      return KeyAction::SteerLeft;
    case SDLK_RIGHT:
    case SDLK_d:
      return KeyAction::SteerRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return alt ? KeyAction::ToggleFullscreen : KeyAction::TapCentre;
    case SDLK_SPACE:
      return KeyAction::TapCentre;
    case SDLK_p:
    case SDLK_ESCAPE:
      return KeyAction::TapPause;
    case SDLK_F11:
      return KeyAction::ToggleFullscreen;
    default:
      return KeyAction::None;
  }
}

}  // namespace engine::sdl
