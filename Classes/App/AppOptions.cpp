#include "App/AppOptions.h"

#include <filesystem>
#include <string_view>

namespace {

// The launcher's own flags and options with a value: already handled there.
constexpr std::string_view kLauncherFlags[] = {"--no-video", "--video-skip"};
constexpr std::string_view kLauncherValues[] = {"--library"};

template <std::size_t N>
bool isOneOf(const std::string& argument, const std::string_view (&names)[N]) {
  for (std::string_view name : names)
    if (argument == name) return true;
  return false;
}

struct Split {
  AppOptions app;
  std::string workingDir;
  std::vector<std::string> runArguments;
  std::string error;
};

// Takes out what is not the platform's; the rest goes to its parser.
Split split(const std::vector<std::string>& arguments) {
  Split result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue =
        argument == "--assets" || argument == "--working-dir" || isOneOf(argument, kLauncherValues);
    if (argument == "-h" || argument == "--help") {
      result.app.help = true;
    } else if (isOneOf(argument, kLauncherFlags)) {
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
      result.runArguments.push_back(argument);
    }
  }
  return result;
}

}  // namespace

ParsedAppOptions parseAppOptions(const std::vector<std::string>& arguments) {
  Split parts = split(arguments);
  if (!parts.error.empty()) return {std::nullopt, parts.error};
  if (parts.app.help) return {parts.app, {}};
  engine::sdl::ParsedOptions run = engine::sdl::parseRunOptions(parts.runArguments);
  if (!run.options) return {std::nullopt, run.error};
  parts.app.run = *run.options;
  std::string& screenshot = parts.app.run.screenshot;
  if (!screenshot.empty() && !parts.workingDir.empty() &&
      std::filesystem::path(screenshot).is_relative()) {
    screenshot = (std::filesystem::path(parts.workingDir) / screenshot).string();
  }
  return {parts.app, {}};
}

const char* appUsage() {
  return "game options:\n"
         "  --headless          draw offscreen (no display needed), then exit\n"
         "  --frames N          with --headless: how many frames to draw (default 1)\n"
         "  --screenshot FILE   with --headless: write the last frame (PNG or JPEG by\n"
         "                      the extension), relative to the working directory\n"
         "  --size WxH          the window in pixels (default 960x640)\n"
         "  --assets DIR        the asset folder (default: build/assets beside the\n"
         "                      library; or set TARMAQUEST_ASSETS)\n"
         "  --working-dir DIR   what relative paths are taken from (the launcher\n"
         "                      passes the caller's)\n";
}
