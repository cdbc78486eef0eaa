#include "App/AppOptions.h"

#include <filesystem>
#include <string_view>

#include "DemoOptions.h"

namespace {

const char* gameUsage();

// Flags with nothing left to do here: the launcher's own (it acted on them),
// and --world-demo (the demonstration is the first scene, asked for or not).
constexpr std::string_view kHandledFlags[] = {"--no-video", "--video-skip", "--world-demo"};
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
  std::vector<std::string> demoArguments;
  std::string error;
};

// Takes out what is neither the demonstration's nor the platform's; the rest
// goes to their parser.
Split split(const std::vector<std::string>& arguments) {
  Split result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue =
        argument == "--assets" || argument == "--working-dir" || isOneOf(argument, kLauncherValues);
    if (argument == "-h" || argument == "--help") {
      result.app.help = true;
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
    } else {
      result.demoArguments.push_back(argument);
    }
  }
  return result;
}

}  // namespace

ParsedAppOptions parseAppOptions(const std::vector<std::string>& arguments) {
  Split parts = split(arguments);
  if (!parts.error.empty()) return {std::nullopt, parts.error};
  if (parts.app.help) return {parts.app, {}};
  std::string error;
  const std::optional<DemoOptions> demo = parseDemoOptions(parts.demoArguments, error);
  if (!demo) return {std::nullopt, error};
  parts.app.character = demo->character;
  parts.app.seed = demo->seed;
  parts.app.run = demo->run;
  for (std::string* path : {&parts.app.run.screenshot, &parts.app.run.frameTimes}) {
    if (!path->empty() && !parts.workingDir.empty() && std::filesystem::path(*path).is_relative())
      *path = (std::filesystem::path(parts.workingDir) / *path).string();
  }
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
         "  --character N       the world demonstration's character, 1 to 10 (default 1)\n"
         "  --seed S            the road and traffic of the run (default 1)\n"
         "  --world-demo        accepted: the world demonstration is the first scene\n"
         "  --assets DIR        the asset folder (default: build/assets beside the\n"
         "                      library; or set TARMAQUEST_ASSETS)\n"
         "  --working-dir DIR   what relative paths are taken from (the launcher\n"
         "                      passes the caller's)\n";
}

}  // namespace
