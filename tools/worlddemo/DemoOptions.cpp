/*
 * Splits the command line in two: the demonstration's own options are read here, and everything
 * else is collected in its original order for the desktop platform's parser. The first problem
 * ends parsing with an empty result and its reason in `error`. The platform's part is parsed last,
 * so a mistake in the demonstration's options is reported first.
 */
#include "DemoOptions.h"

#include <charconv>

#include "App/GameWindow.h"
#include "engine/base/OptionValue.h"

namespace {

// Accepts a text only if the whole of it is a number that fits T: "12" passes, while "12x", an
// empty text, a leading plus and, for an unsigned T, "-1" do not.
template <typename T>
std::optional<T> number(const std::string& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<DemoOptions> parseDemoOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
  DemoOptions options;
  std::vector<std::string> platform;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument != "--character" && argument != "--seed") {
      platform.push_back(argument);
      continue;
    }
    // A null pointer stands for a missing value when the option is the last argument.
    error = engine::optionValueProblem(
        argument, i + 1 < arguments.size() ? arguments[i + 1].c_str() : nullptr);
    if (!error.empty()) return std::nullopt;
    // Stepping over the value keeps the loop from reading it as an argument. If an option is
    // repeated, the last one counts.
    const std::string& value = arguments[++i];
    if (argument == "--character") {
      const auto character = number<int>(value);
      if (!character || *character < 1 || *character > 10) {
        error = "--character needs a character from 1 to 10, not '" + value + "'";
        return std::nullopt;
      }
      options.character = *character;
    } else {
      const auto seed = number<std::uint64_t>(value);
      if (!seed) {
        error = "--seed needs a whole number, not '" + value + "'";
        return std::nullopt;
      }
      options.seed = *seed;
    }
  }
  auto parsed = engine::sdl::parseRunOptions(platform, kGameWindowLimits);
  if (!parsed.options) {
    error = parsed.error;
    return std::nullopt;
  }
  options.run = *parsed.options;
  return options;
}

const char* demoUsage() {
  return "usage: ./run --world-demo [--character N] [--seed S]\n"
         "                          [--headless --frames N --screenshot FILE [--size WxH]]\n"
         "                          [--frame-times FILE] [--gles]\n"
         "The 3D world of character N (1 to 10, default 1) on the road of seed S\n"
         "(default 1), driven by the dodge autopilot. Headless, N frames of 1/90 s are\n"
         "drawn offscreen and the last is written to FILE. --frame-times writes each\n"
         "frame's main-thread and wall time in milliseconds, one frame a line. --gles\n"
         "draws through an OpenGL ES 3.0 context, as a phone does.\n";
}
