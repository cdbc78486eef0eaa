#include "App/AppOptions.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace {

const char* gameUsage();

// Flags with nothing left to do here: the launcher's own (it acted on them).
constexpr std::string_view kHandledFlags[] = {"--no-video", "--video-skip"};
// The launcher's own options with a value.
constexpr std::string_view kLauncherValues[] = {"--library", "--video-seconds"};

template <std::size_t N>
bool isOneOf(const std::string& argument, const std::string_view (&names)[N]) {
  for (std::string_view name : names)
    if (argument == name) return true;
  return false;
}

struct Split {
  AppOptions app;
  std::string workingDir;
  std::vector<std::string> platformArguments;
  std::string error;
};

bool readSeed(const std::string& text, std::uint64_t& seed) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return error == std::errc() && end == text.data() + text.size();
}

// Takes out what is not the platform's; the rest goes to its parser.
Split split(const std::vector<std::string>& arguments) {
  Split result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--assets" || argument == "--working-dir" ||
                            argument == "--seed" || isOneOf(argument, kLauncherValues);
    if (argument == "-h" || argument == "--help") {
      result.app.help = true;
    } else if (argument == "--world-demo") {
      result.error = "the world demonstration is a program of its own: ./run --world-demo";
      return result;
    } else if (takeScriptedRunOption(arguments, i, result.app.scripted, result.error)) {
      if (!result.error.empty()) return result;
    } else if (isOneOf(argument, kHandledFlags)) {
      continue;
    } else if (takesValue) {
      if (i + 1 == arguments.size()) {
        result.error = argument + " needs a value";
        return result;
      }
      const std::string& value = arguments[++i];
      if (argument == "--assets") result.app.assets = value;
      if (argument == "--working-dir") result.workingDir = value;
      if (argument == "--seed" && !readSeed(value, result.app.seed)) {
        result.error = "--seed needs a whole number, not '" + value + "'";
        return result;
      }
    } else {
      result.platformArguments.push_back(argument);
    }
  }
  return result;
}

}  // namespace

ParsedAppOptions parseAppOptions(const std::vector<std::string>& arguments) {
  Split parts = split(arguments);
  if (!parts.error.empty()) return {std::nullopt, parts.error};
  if (parts.app.help) return {parts.app, {}};
  auto run = engine::sdl::parseRunOptions(parts.platformArguments);
  if (!run.options) return {std::nullopt, run.error};
  parts.app.run = *run.options;
  for (std::string* path : {&parts.app.run.screenshot, &parts.app.run.frameTimes}) {
    if (!path->empty() && !parts.workingDir.empty() && std::filesystem::path(*path).is_relative())
      *path = (std::filesystem::path(parts.workingDir) / *path).string();
  }
  std::string error;
  if (!finishScriptedRunOptions(parts.app.scripted, parts.workingDir, parts.app.run, error))
    return {std::nullopt, error};
  return {parts.app, {}};
}

const char* appUsage() {
  static const std::string usage = std::string(gameUsage()) + scriptedRunUsage();
  return usage.c_str();
}

namespace {

const char* gameUsage() {
  return "game options:\n"
         "  --headless          draw offscreen (no display needed), then exit\n"
         "  --frames N          with --headless: how many frames to draw (default 1)\n"
         "  --screenshot FILE   with --headless: write the last frame (PNG or JPEG by\n"
         "                      the extension), relative to the working directory\n"
         "  --size WxH          the window in pixels (default 960x640)\n"
         "  --frame-times FILE  one line a frame: the main thread's and the frame's\n"
         "                      wall time in milliseconds, relative to the working\n"
         "                      directory\n"
         "  --seed S            the road and traffic of the run (default 1)\n"
         "  --assets DIR        the asset folder (default: build/assets beside the\n"
         "                      library; or set TARMAQUEST_ASSETS)\n"
         "  --working-dir DIR   what relative paths are taken from (the launcher\n"
         "                      passes the caller's)\n";
}

}  // namespace
