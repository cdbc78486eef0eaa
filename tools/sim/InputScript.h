#pragma once
// Controller presses and releases by step, one JSON object a line:
// {"step": 120, "event": "leftBegan"}. Events of a step are applied, in file
// order, before that step's update.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataManager;

enum class ControllerEvent { LeftBegan, LeftEnded, RightBegan, RightEnded };

struct InputEvent {
  long long step = 0;
  ControllerEvent event = ControllerEvent::LeftBegan;
};

const char* controllerEventName(ControllerEvent event);
std::optional<ControllerEvent> controllerEventFromName(std::string_view name);
void applyControllerEvent(DataManager& manager, ControllerEvent event);
// The events that turn the controllers from the given pressed state into steering
// in `direction` (PlayerLogic's numbering), holding at most one controller.
void steerEvents(bool leftPressed, bool rightPressed, int direction,
                 std::vector<ControllerEvent>& events);

// The events of a whole script. Blank lines are skipped; steps start at 1 and
// must not decrease. On failure `error` tells the line number and what is wrong.
std::optional<std::vector<InputEvent>> parseInputScript(const std::string& text,
                                                        std::string& error);

// One line of the script format, newline included.
std::string formatInputEvent(const InputEvent& event);
