/*
 * Turns the command line into run options, or into one message saying why it cannot.
 * parseRunOptions walks the arguments once, setting plain flags directly and checking each value
 * as it is read, and stops at the first problem. Rules that join several options wait until the
 * walk is over. screenshotPathProblem stands apart from the parsing: it asks the file system
 * whether a picture could be written at a path, without creating anything.
 */
#include "engine/platform/sdl/RunOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/base/OptionValue.h"
#include "engine/render/CaptureFormat.h"

namespace engine::sdl {
namespace {

// The whole text must be the number: "12px" stops early, "+5" and " 5" do not start as one, and a
// number too big for an int comes back as an error.
std::optional<int> positive(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Empty when the size is good, else why not.
std::string parseSize(const std::string& text, RunOptions& options) {
  const int minWidth = options.minWidth;
  const int minHeight = options.minHeight;
  // Splits at the first x: "1280x720x2" leaves "720x2" for the height, which is refused, and a
  // text without an x has neither side.
  const auto x = text.find('x');
  const auto width = x == std::string::npos ? std::nullopt : positive(text.substr(0, x));
  const auto height = x == std::string::npos ? std::nullopt : positive(text.substr(x + 1));
  if (!width || !height) return "--size needs WIDTHxHEIGHT, not '" + text + "'";
  if (*width < minWidth || *height < minHeight) {
    return "--size " + text + " is too small: the game needs at least " + std::to_string(minWidth) +
           "x" + std::to_string(minHeight);
  }
  if (*width > kMaxSide || *height > kMaxSide) {
    return "--size " + text + " is too large: at most " + std::to_string(kMaxSide) +
           " pixels a side";
  }
  // Stored only once both sides have passed, so a refused size leaves the options as they were.
  options.width = *width;
  options.height = *height;
  return {};
}

// The address of the matching field lets the caller set it with one assignment; null means the
// argument is not a plain flag.
bool* flagNamed(const std::string& argument, RunOptions& options) {
  if (argument == "--headless") return &options.headless;
  if (argument == "--fullscreen") return &options.fullscreen;
  if (argument == "--stats") return &options.stats;
  if (argument == "--null-renderer") return &options.nullRenderer;
  return nullptr;
}

std::string systemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

ParsedOptions failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

std::string screenshotPathProblem(const std::string& path) {
  if (path.empty()) return "no file name";
  struct stat status {};
  // A failed stat is no problem here, as the file need not exist yet.
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    return "it is a folder, not a file";
  if (imageFormatForPath(path) == ImageFileFormat::Unknown) return "it is neither .png nor .jpg";
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as "shot.png" has no parent path and lands in the current folder.
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &status) != 0)
    return "cannot write into " + folder + ": " + systemReason(errno);
  // The stat succeeded and so left no errno to report; the reason is given by hand.
  if (!S_ISDIR(status.st_mode)) return "cannot write into " + folder + ": " + systemReason(ENOTDIR);
  if (::access(folder.c_str(), W_OK) != 0)
    return "cannot write into " + folder + ": " + systemReason(errno);
  return {};
}

ParsedOptions parseRunOptions(const std::vector<std::string>& arguments,
                              const WindowLimits& limits) {
  RunOptions options;
  options.width = limits.defaultWidth;
  options.height = limits.defaultHeight;
  // Set before the walk because parseSize reads the minimums from the options.
  options.minWidth = limits.minWidth;
  options.minHeight = limits.minHeight;
  bool sawFrames = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (bool* flag = flagNamed(argument, options)) {
      *flag = true;
      continue;
    }
    if (argument == "--gles") {
      options.context = GlApi::Es30;
      continue;
    }
    // Unknown names are refused before a value is looked for, so a mistyped last argument is
    // reported as unknown, not as lacking a value.
    if (argument != "--frames" && argument != "--screenshot" && argument != "--size" &&
        argument != "--frame-times" && argument != "--frame-pace" && argument != "--blocks") {
      return failure("unknown argument '" + argument + "'");
    }
    if (std::string problem = optionValueProblem(
            argument, i + 1 < arguments.size() ? arguments[i + 1].c_str() : nullptr);
        !problem.empty())
      return failure(std::move(problem));
    // Steps over the value, so the loop does not take it for the next argument.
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
    } else if (argument == "--frame-pace") {
      options.framePace = value;
    } else if (argument == "--blocks") {
      const auto blocks = blockChoiceNamed(value);
      if (!blocks) return failure("--blocks needs auto, s3tc, etc2 or pixels, not '" + value + "'");
      options.blocks = *blocks;
    } else if (std::string why = parseSize(value, options); !why.empty()) {
      // Only --size can get this far, the other names having been handled or refused above.
      return failure(std::move(why));
    }
  }
  // Checked after the loop so that order does not matter: "--frames 10 --headless" is as good as
  // the reverse.
  if (!options.headless && (sawFrames || !options.screenshot.empty())) {
    return failure("--frames and --screenshot need --headless");
  }
  if (!options.headless && !options.framePace.empty())
    return failure("--frame-pace needs --headless");
  return {options, {}};
}

}  // namespace engine::sdl
