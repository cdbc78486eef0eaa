#pragma once
// How SDL's keys and game-controller buttons are named for a KeyTouchTable,
// and the keys the window keeps for itself (F11 and Alt+Enter toggle
// fullscreen, F3 the frame-rate display; they never touch the screen).

#include <SDL.h>

#include <array>
#include <string_view>

namespace engine::sdl {

bool togglesFullscreen(SDL_Keycode key, Uint16 modifiers);
bool togglesFrameStats(SDL_Keycode key);

// SDL's name of the key ("Left", "A", "Return"); "" for none. Valid until the
// next call.
std::string_view keyName(SDL_Keycode key);
// The input a key press is: its name, or "Shift+Tab" for Tab with Shift held.
std::string_view keyInputName(SDL_Keycode key, Uint16 modifiers);

// The table's name of a game-controller button ("Pad A", "Pad Left" for the
// D-pad's left); "" for a button the table has no name for.
std::string_view padButtonName(Uint8 button);

// The left stick pushed past half way counts as a button per direction, let
// go below a quarter (so a stick resting near the threshold does not chatter).
class PadStick {
 public:
  struct Change {
    std::string_view input;  // "" for no change
    bool down = false;
  };
  // One axis' new value; answers at most two changes (the direction left and
  // the one entered when the stick flips across the centre in one event).
  std::array<Change, 2> axisMoved(Uint8 axis, Sint16 value);

 private:
  std::array<int, 2> direction_{};  // x, y: -1, 0 or +1
};

}  // namespace engine::sdl
