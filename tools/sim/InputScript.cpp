/*
 * Converts controller events between JSON lines, names and calls on the manager. parseInputScript
 * passes each line that is not blank to parseLine, along with the step before it, and stops at the
 * first problem. `kNames` serves both directions of the name lookup, so parsing and formatting
 * agree on the spelling. steerEvents builds events from a wanted direction instead of from text,
 * and applyControllerEvent plays either kind.
 */
#include "InputScript.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"

namespace {

constexpr std::pair<ControllerEvent, const char*> kNames[] = {
    {ControllerEvent::LeftBegan, "leftBegan"},
    {ControllerEvent::LeftEnded, "leftEnded"},
    {ControllerEvent::RightBegan, "rightBegan"},
    {ControllerEvent::RightEnded, "rightEnded"},
};

bool isBlank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Empty when the line is a valid event; otherwise what is wrong with it.
std::string parseLine(const std::string& line, long long previousStep, InputEvent& event) {
  // With exceptions turned off by the last argument, bad JSON comes back as a discarded value that
  // can be tested.
  const auto object = nlohmann::json::parse(line, nullptr, false);
  if (object.is_discarded()) return "not valid JSON";
  if (!object.is_object()) return "expected an object";
  // Exactly two members, both of them known, means that an extra or misspelt one is refused and
  // not ignored.
  if (object.size() != 2 || !object.contains("step") || !object.contains("event"))
    return "expected exactly the members \"step\" and \"event\"";
  const auto& step = object["step"];
  // The type is tested before the value is read. 3 passes, while 3.0 and "3" do not.
  if (!step.is_number_integer() || step.get<long long>() < 1)
    return "\"step\" must be a whole number of at least 1";
  const auto& name = object["event"];
  const auto parsed =
      name.is_string() ? controllerEventFromName(name.get<std::string>()) : std::nullopt;
  if (!parsed) return "\"event\" must be leftBegan, leftEnded, rightBegan or rightEnded";
  event.step = step.get<long long>();
  event.event = *parsed;
  // Several events may share a step: 5 after 5 is fine, 4 after 5 is refused.
  if (event.step < previousStep) return "steps must not decrease";
  return {};
}

}  // namespace

const char* controllerEventName(ControllerEvent event) {
  for (const auto& [value, name] : kNames)
    if (value == event) return name;
  return "";
}

std::optional<ControllerEvent> controllerEventFromName(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}

void applyControllerEvent(DataManager& manager, ControllerEvent event) {
  switch (event) {
    case ControllerEvent::LeftBegan:
      manager.leftTouchBegan();
      break;
    case ControllerEvent::LeftEnded:
      manager.leftTouchEnded();
      break;
    case ControllerEvent::RightBegan:
      manager.rightTouchBegan();
      break;
    case ControllerEvent::RightEnded:
      manager.rightTouchEnded();
      break;
  }
}

// Compares the buttons held now with the wanted direction and adds only the changes, releases
// before presses, so both sides are not held at once on a change of direction. With left held and
// right wanted it adds LeftEnded, then RightBegan; with the wanted side already held it adds
// nothing. A direction that is neither side releases whatever is held.
void steerEvents(bool leftPressed, bool rightPressed, int direction,
                 std::vector<ControllerEvent>& events) {
  const bool wantLeft = direction == PlayerLogic::kLeft;
  const bool wantRight = direction == PlayerLogic::kRight;
  if (leftPressed && !wantLeft) events.push_back(ControllerEvent::LeftEnded);
  if (rightPressed && !wantRight) events.push_back(ControllerEvent::RightEnded);
  if (wantLeft && !leftPressed) events.push_back(ControllerEvent::LeftBegan);
  if (wantRight && !rightPressed) events.push_back(ControllerEvent::RightBegan);
}

std::optional<std::vector<InputEvent>> parseInputScript(const std::string& text,
                                                        std::string& error) {
  std::vector<InputEvent> events;
  std::istringstream lines(text);
  std::string line;
  // Blank lines are skipped but still counted, so the number in an error message is the real line
  // of the text.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (isBlank(line)) continue;
    InputEvent event;
    // Before the first event the previous step is taken as 1, the lowest step allowed.
    const std::string problem = parseLine(line, events.empty() ? 1 : events.back().step, event);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    events.push_back(event);
  }
  return events;
}

std::string formatInputEvent(const InputEvent& event) {
  return "{\"step\": " + std::to_string(event.step) + ", \"event\": \"" +
         controllerEventName(event.event) + "\"}\n";
}
