#pragma once
// A game controller of SDL's own (its virtual joystick, mapped as a standard
// controller) that a scripted run presses: what the script asks of "Pad A" or
// "Pad Stick Left" reaches the game through SDL's controller events, exactly
// as a real pad's presses do.

#include <SDL.h>

#include <string_view>

namespace engine::sdl {

class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Plugs the controller in (the game-controller subsystem must be started);
  // false, with SDL's reason logged, when SDL cannot make one.
  bool attach();
  bool attached() const { return joystick_ != nullptr; }

  // Presses or lets go of the input named as in kPadInputs (the stick is
  // pushed all the way or let back to the centre); false for another name.
  bool set(std::string_view input, bool down);

 private:
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

// Whether `input` names a game-controller input ("Pad ...").
bool isPadInput(std::string_view input);

}  // namespace engine::sdl
