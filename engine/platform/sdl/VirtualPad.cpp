/*
 * Plugs a virtual controller into SDL and turns named inputs into changes of its buttons and left
 * stick. attach() must succeed before set() has any effect; set() then looks the name up in two
 * tables, buttons first. The destructor undoes whatever part of attach() was done.
 */
#include "engine/platform/sdl/VirtualPad.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/input/KeyTouchTable.h"

namespace engine::sdl {
namespace {

// The negated value fits Sint16 too, so both directions push equally far.
constexpr Sint16 kStickPushed = 32767;

struct PadButton {
  std::string_view input;
  SDL_GameControllerButton button;
};

constexpr PadButton kButtons[] = {
    {"Pad A", SDL_CONTROLLER_BUTTON_A},
    {"Pad B", SDL_CONTROLLER_BUTTON_B},
    {"Pad X", SDL_CONTROLLER_BUTTON_X},
    {"Pad Y", SDL_CONTROLLER_BUTTON_Y},
    {"Pad Back", SDL_CONTROLLER_BUTTON_BACK},
    {"Pad Start", SDL_CONTROLLER_BUTTON_START},
    {"Pad Left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"Pad Right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"Pad Up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"Pad Down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"Pad LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"Pad RB", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
};

struct PadStickDirection {
  std::string_view input;
  SDL_GameControllerAxis axis;
  Sint16 pushed;
};

// Opposite directions share an axis, and SDL's vertical axis is negative upwards.
constexpr PadStickDirection kStick[] = {
    {"Pad Stick Left", SDL_CONTROLLER_AXIS_LEFTX, -kStickPushed},
    {"Pad Stick Right", SDL_CONTROLLER_AXIS_LEFTX, kStickPushed},
    {"Pad Stick Up", SDL_CONTROLLER_AXIS_LEFTY, -kStickPushed},
    {"Pad Stick Down", SDL_CONTROLLER_AXIS_LEFTY, kStickPushed},
};

}  // namespace

bool isPadInput(std::string_view input) {
  return std::find(std::begin(kPadInputs), std::end(kPadInputs), input) != std::end(kPadInputs);
}

// The two members are tested apart because a controller can be plugged in and yet fail to open;
// the open handle is closed before its device is detached.
VirtualPad::~VirtualPad() {
  if (joystick_) SDL_JoystickClose(joystick_);
  if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
}

bool VirtualPad::attach() {
  // A repeated call keeps the controller already open instead of adding a second.
  if (joystick_) return true;
  // A headless run's window never has the focus, and SDL drops the events of
  // controllers while no window of the process has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Its buttons and axes in SDL's controller order, so SDL maps it as a
  // standard controller.
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (deviceIndex_ < 0) {
    logWarning("VirtualPad: no virtual game controller: %s", SDL_GetError());
    return false;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_)
    logWarning("VirtualPad: the virtual controller cannot be opened: %s", SDL_GetError());
  return joystick_ != nullptr;
}

bool VirtualPad::set(std::string_view input, bool down) {
  if (!joystick_) return false;
  for (const PadButton& b : kButtons) {
    if (b.input != input) continue;
    return SDL_JoystickSetVirtualButton(joystick_, b.button, down ? 1 : 0) == 0;
  }
  for (const PadStickDirection& d : kStick) {
    if (d.input != input) continue;
    // Letting go of either direction centres the whole axis: after left then right are pressed,
    // releasing left leaves 0, not 32767.
    return SDL_JoystickSetVirtualAxis(joystick_, d.axis, down ? d.pushed : 0) == 0;
  }
  return false;
}

}  // namespace engine::sdl
