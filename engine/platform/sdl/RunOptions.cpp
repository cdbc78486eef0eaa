#include "engine/platform/sdl/RunOptions.h"

#include <charconv>

namespace engine::sdl {
namespace {

std::optional<int> positive(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

bool parseSize(const std::string& text, RunOptions& options) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const auto width = positive(text.substr(0, x));
  const auto height = positive(text.substr(x + 1));
  if (!width || !height) return false;
  options.width = *width;
  options.height = *height;
  return true;
}

ParsedOptions failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

ParsedOptions parseRunOptions(const std::vector<std::string>& arguments) {
  RunOptions options;
  bool sawFrames = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
      options.headless = true;
      continue;
    }
    if (argument != "--frames" && argument != "--screenshot" && argument != "--size" &&
        argument != "--frame-times") {
      return failure("unknown argument '" + argument + "'");
    }
    if (i + 1 == arguments.size()) return failure(argument + " needs a value");
    const std::string& value = arguments[++i];
    if (argument == "--frames") {
      const auto frames = positive(value);
      if (!frames) return failure("--frames needs a positive number, not '" + value + "'");
      options.frames = *frames;
      sawFrames = true;
    } else if (argument == "--screenshot") {
      options.screenshot = value;
    } else if (argument == "--frame-times") {
      options.frameTimes = value;
    } else if (!parseSize(value, options)) {
      return failure("--size needs WIDTHxHEIGHT, not '" + value + "'");
    }
  }
  if (!options.headless && (sawFrames || !options.screenshot.empty())) {
    return failure("--frames and --screenshot need --headless");
  }
  return {options, {}};
}

}  // namespace engine::sdl
