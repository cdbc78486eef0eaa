/*
 * Translates SDL key codes, pad buttons and left-stick positions into the input names a key table
 * is searched by, and picks out the keys kept for the window. All of it is stateless except the
 * stick, which remembers a direction per axis so that a stream of positions becomes single presses
 * and releases.
 */
#include "engine/platform/sdl/KeyBindings.h"

#include "engine/input/KeyTouchTable.h"

namespace engine::sdl {
namespace {

constexpr Sint16 kPressed = 16384;
constexpr Sint16 kReleased = 8192;

constexpr std::string_view kStickNames[2][2] = {{"Pad Stick Left", "Pad Stick Right"},
                                                {"Pad Stick Up", "Pad Stick Down"}};

}  // namespace

bool togglesFullscreen(SDL_Keycode key, Uint16 modifiers) {
  // KMOD_ALT is a mask of both Alt keys, so either one counts.
  const bool alt = (modifiers & KMOD_ALT) != 0;
  return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

bool togglesFrameStats(SDL_Keycode key) {
  return key == SDLK_F3;
}

std::string_view keyName(SDL_Keycode key) {
  const char* name = SDL_GetKeyName(key);
  return name ? std::string_view(name) : std::string_view();
}

std::string_view keyInputName(SDL_Keycode key, Uint16 modifiers) {
  if (key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) return kShiftTab;
  return keyName(key);
}

std::string_view padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Pad A";
    case SDL_CONTROLLER_BUTTON_B:
      return "Pad B";
    case SDL_CONTROLLER_BUTTON_X:
      return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Pad Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Pad Back";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pad Start";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Pad Right";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Pad Down";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Pad LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Pad RB";
    default:
      return {};
  }
}

std::array<PadStick::Change, 2> PadStick::axisMoved(Uint8 axis, Sint16 value) {
  std::array<Change, 2> changes{};
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return changes;
  const int a = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
  int& current = direction_[static_cast<std::size_t>(a)];
  const int side = value < 0 ? -1 : 1;
  // Held as an int because the lowest Sint16, -32768, has no positive counterpart in that type.
  const int strength = value < 0 ? -static_cast<int>(value) : value;
  int next = 0;
  // Between the two thresholds a direction is kept but not entered: values 10000, 17000, 10000,
  // 8000 give 0, +1, +1, 0.
  if (strength >= kPressed || (strength >= kReleased && current == side)) next = side;
  if (next == current) return changes;
  std::size_t n = 0;
  // The release goes first, so a flip from -20000 to 20000 on the x axis lets go of "Pad Stick
  // Left" before pressing "Pad Stick Right".
  if (current != 0) changes[n++] = {kStickNames[a][current > 0 ? 1 : 0], false};
  if (next != 0) changes[n++] = {kStickNames[a][next > 0 ? 1 : 0], true};
  current = next;
  return changes;
}

}  // namespace engine::sdl
