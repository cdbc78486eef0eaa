/*
 * Keeps a list of open controllers, matched to SDL's arrival and removal events, and closes them
 * before quitting the subsystem they belong to.
 */
#include "engine/platform/sdl/GamePads.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::sdl {

void GamePads::start() {
  if (started_) return;
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Without controllers the keyboard and the mouse still play.
  if (!started_) logWarning("GamePads: no game-controller support: %s", SDL_GetError());
}

GamePads::~GamePads() {
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::added(int deviceIndex) {
  // Plain joysticks that SDL has no controller mapping for are passed over.
  if (!started_ || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logWarning("GamePads: cannot open controller %d: %s", deviceIndex, SDL_GetError());
    return;
  }
  open_.push_back(pad);
}

// Removal events carry an instance id, not the device index of an arrival, so each open controller
// is asked for its own.
void GamePads::removed(SDL_JoystickID instance) {
  const auto it = std::find_if(open_.begin(), open_.end(), [instance](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance;
  });
  if (it == open_.end()) return;
  SDL_GameControllerClose(*it);
  open_.erase(it);
}

}  // namespace engine::sdl
