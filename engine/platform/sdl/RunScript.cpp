/*
 * Turns a script's text into a checked list of steps, or into one message about the first wrong
 * line. Each line passes a nesting check, the JSON parser, a loop that sorts its members, the
 * checks between members, the check of the verb's value and last the window limits. The helpers
 * report a problem as a string, empty meaning fine, and fill the step as they go, so a step counts
 * only once all of them return empty. From one line to the next only the previous step's time is
 * carried.
 */
#include "engine/platform/sdl/RunScript.h"

#include <SDL.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/input/KeyTouchTable.h"
#include "engine/platform/sdl/RunOptions.h"
#include "engine/platform/sdl/VirtualPad.h"

namespace engine::sdl {
namespace {

using Verb = ScriptStep::Verb;
using Json = rapidjson::Value;

// Verb::Switch has no entry because its names come from the caller. The array's size must match
// the entries: a spare one would be an empty name paired with Tap, so a member named "" would pass
// as a tap.
constexpr std::array<std::pair<std::string_view, Verb>, 12> kVerbs = {{
    {"tap", Verb::Tap},
    {"down", Verb::Down},
    {"move", Verb::Move},
    {"up", Verb::Up},
    {"key", Verb::Key},
    {"keyDown", Verb::KeyDown},
    {"keyUp", Verb::KeyUp},
    {"screenshot", Verb::Screenshot},
    {"size", Verb::Size},
    {"background", Verb::Background},
    {"foreground", Verb::Foreground},
    {"quit", Verb::Quit},
}};

// Deeper than any line of a script needs ({"tap": [x, y]} is 2), and far
// shallower than what the parser's recursion could take.
constexpr int kMaxNesting = 16;
// A day of the run's clock: longer than any soak, short enough to end.
constexpr int kMaxAt = 24 * 60 * 60;

// Whether the brackets of `line` (outside its strings) nest at most
// kMaxNesting deep; checked before parsing, whose recursion a line nested
// tens of thousands deep would overflow.
bool nestsWithinBound(std::string_view line) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inString) {
      // An escaped character is stepped over, so the quote in "a\"[" does not end the string and
      // the bracket after it is not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 16th open bracket passes and the 17th is refused.
      if (++depth > kMaxNesting) return false;
    } else if (c == ']' || c == '}') {
      // The kinds of bracket are not matched, and depth may drop below zero; a line like that is
      // left to the parser, which rejects it.
      --depth;
    }
  }
  return true;
}

// '\r' counts as blank because getline leaves it on the lines of a file with CRLF ends.
bool isBlank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The first two tests take names without asking SDL, whose key names do not include the pad
// inputs.
bool isInputName(const std::string& name) {
  if (name == kShiftTab) return true;
  if (isPadInput(name)) return true;
  return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

// The built-in verbs are looked up first, so a switch that shares a name with one of them is never
// reached.
std::optional<Verb> verbNamed(std::string_view name, const std::vector<std::string>& switches) {
  for (const auto& [text, verb] : kVerbs)
    if (name == text) return verb;
  if (std::find(switches.begin(), switches.end(), name) != switches.end()) return Verb::Switch;
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// IsInt refuses 640.0 as well as 640.5, since the parser keeps both as doubles. The range is left
// to sizeProblem.
std::string readSize(const Json& value, ScriptStep& step) {
  if (!value.IsArray() || value.Size() != 2 || !value[0].IsInt() || !value[1].IsInt())
    return "\"size\" needs whole pixels [width, height]";
  step.width = value[0].GetInt();
  step.height = value[1].GetInt();
  return {};
}

// Empty when a size step's window is one the application takes, as --size takes it.
std::string sizeProblem(const ScriptStep& step, const WindowLimits& limits) {
  if (step.verb != Verb::Size) return {};
  if (step.width < limits.minWidth || step.height < limits.minHeight)
    return "\"size\" is at least [" + std::to_string(limits.minWidth) + ", " +
           std::to_string(limits.minHeight) + "]";
  if (step.width > kMaxSide || step.height > kMaxSide)
    return "\"size\" is at most " + std::to_string(kMaxSide) + " pixels a side";
  return {};
}

// Empty when `value` is fine for `verb`; else what is wrong.
std::string readValue(Verb verb, std::string_view name, const Json& value, ScriptStep& step) {
  switch (verb) {
    case Verb::Tap:
    case Verb::Down:
    case Verb::Move:
    case Verb::Up:
      if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber())
        return quoted(name) + " needs a point [x, y]";
      step.point = {value[0].GetFloat(), value[1].GetFloat()};
      return {};
    case Verb::Key:
    case Verb::KeyDown:
    case Verb::KeyUp:
      if (!value.IsString()) return quoted(name) + " needs a key name";
      step.name = value.GetString();
      if (!isInputName(step.name)) return "no key is named " + quoted(step.name);
      return {};
    case Verb::Screenshot:
      if (!value.IsString() || value.GetStringLength() == 0)
        return "\"screenshot\" needs a file name";
      step.name = value.GetString();
      return {};
    case Verb::Size:
      return readSize(value, step);
    case Verb::Switch:
      if (!value.IsBool()) return quoted(name) + " needs true or false";
      step.name = std::string(name);
      step.on = value.GetBool();
      return {};
    case Verb::Background:
    case Verb::Foreground:
    case Verb::Quit:
      // These verbs carry no data; false is refused rather than read as "do nothing".
      if (!value.IsBool() || !value.GetBool()) return quoted(name) + " needs true";
      return {};
  }
  // Every enumerator returns above, so only a value outside the enum gets here.
  return "unknown verb";
}

bool takesId(Verb verb) {
  return verb == Verb::Down || verb == Verb::Move || verb == Verb::Up;
}

// Members may come in any order, so the loop only notes the verb and its value; what depends on
// several members is checked after it. verbValue points into document and is valid only until this
// function returns.
std::string readLine(const std::string& line, const std::vector<std::string>& switches,
                     double previousAt, ScriptStep& step) {
  if (!nestsWithinBound(line))
    return "nested deeper than " + std::to_string(kMaxNesting) + " brackets";
  rapidjson::Document document;
  document.Parse(line.c_str(), line.size());
  if (document.HasParseError()) return "not valid JSON";
  if (!document.IsObject()) return "expected a JSON object";
  const Json* verbValue = nullptr;
  std::string verbName;
  bool sawAt = false;
  bool sawId = false;
  for (const auto& member : document.GetObject()) {
    const std::string_view name(member.name.GetString(), member.name.GetStringLength());
    if (name == "at") {
      // Written as !(x >= 0) so that a NaN would fail too.
      if (!member.value.IsNumber() || !(member.value.GetDouble() >= 0) ||
          member.value.GetDouble() > kMaxAt)
        return "\"at\" needs a number of seconds from 0 to " + std::to_string(kMaxAt);
      step.at = member.value.GetDouble();
      sawAt = true;
    } else if (name == "id") {
      if (!member.value.IsInt() || member.value.GetInt() < 0)
        return "\"id\" needs a whole number, 0 or more";
      step.id = member.value.GetInt();
      sawId = true;
    } else if (const std::optional<Verb> verb = verbNamed(name, switches)) {
      if (verbValue)
        return "one verb a line, not both " + quoted(verbName) + " and " + quoted(name);
      verbValue = &member.value;
      verbName = std::string(name);
      step.verb = *verb;
    } else {
      return "unknown member " + quoted(name);
    }
  }
  if (!sawAt) return "every line needs \"at\"";
  if (!verbValue) return "no verb (tap, down, move, up, key, keyDown, keyUp, screenshot, ...)";
  // Wrong both ways: a "down" without an id, or a "tap" with one.
  if (takesId(step.verb) != sawId)
    return sawId ? "\"id\" goes only with down, move and up" : quoted(verbName) + " needs \"id\"";
  // Equal times are allowed, so several steps can share one moment and keep the order they are
  // written in.
  if (step.at < previousAt) return "\"at\" goes back in time";
  return readValue(step.verb, verbName, *verbValue, step);
}

}  // namespace

// Text with no steps gives an empty list, not an error; an empty optional means a line was wrong,
// and the steps before it are dropped.
ParsedScript parseRunScript(const std::string& text, const std::vector<std::string>& switches,
                            const WindowLimits& limits) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (isBlank(line)) continue;
    ScriptStep step;
    step.line = number;
    std::string problem = readLine(line, switches, steps.empty() ? 0 : steps.back().at, step);
    if (problem.empty()) problem = sizeProblem(step, limits);
    if (!problem.empty()) return {std::nullopt, "line " + std::to_string(number) + ": " + problem};
    steps.push_back(std::move(step));
  }
  return {std::move(steps), {}};
}

// Each side is taken on its own, so the result may be a size the window never has: from 800 x 600
// with steps to 400 x 900 and 1000 x 500 it is 1000 x 900.
Size largestWindow(const std::vector<ScriptStep>& steps, int width, int height) {
  for (const ScriptStep& step : steps) {
    if (step.verb != Verb::Size) continue;
    width = std::max(width, step.width);
    height = std::max(height, step.height);
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine::sdl
