// The script reader: any bytes as a scripted run's lines, and any line as the
// value of a verb. A line is read whole, however deep it nests (no depth may
// reach the parser's recursion), and a script it accepts keeps the script's
// rules: times from 0 to a day that never go back, steps in the order of
// their lines.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/sdl/RunScript.h"

namespace {

const std::vector<std::string> kSwitches = {"autopilot"};
const engine::sdl::WindowLimits kLimits{.minWidth = 320, .minHeight = 200};

void check(const std::string& text) {
  const engine::sdl::ParsedScript parsed = engine::sdl::parseRunScript(text, kSwitches, kLimits);
  if (!parsed.steps) {
    if (parsed.error.rfind("line ", 0) != 0) __builtin_trap();
    return;
  }
  double at = 0;
  int line = 0;
  for (const engine::sdl::ScriptStep& step : *parsed.steps) {
    if (!(step.at >= at) || step.at > 24 * 60 * 60 || step.line <= line) __builtin_trap();
    at = step.at;
    line = step.line;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  check(text);
  const std::string_view firstLine = std::string_view(text).substr(0, text.find('\n'));
  check("{\"at\": 1, \"tap\": " + std::string(firstLine) + "}");
  return 0;
}
