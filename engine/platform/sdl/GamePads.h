#pragma once
// The game controllers plugged in: SDL's game-controller subsystem, started
// for a window (headless runs take no input but their script's), and every
// controller opened as it arrives (SDL announces those present at start as
// arrivals too).

#include <SDL.h>

#include <vector>

namespace engine::sdl {

class GamePads {
 public:
  GamePads() = default;
  ~GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;

  void start();
  void added(int deviceIndex);
  void removed(SDL_JoystickID instance);

 private:
  bool started_ = false;
  std::vector<SDL_GameController*> open_;
};

}  // namespace engine::sdl
