/*
 * Sorts a command line into the game's options, the platform's and the launcher's, and builds the
 * help text. One pass fills a Split, taking out what the game and the launcher own and leaving the
 * remainder, in its order, for the platform's parser. parseAppOptions then joins both halves,
 * resolves relative paths against the caller's working directory and lets the scripted-run options
 * finish last, since they take the completed run options. The first problem met ends parsing with
 * a message. The help is separate: a table of lines, printed group by group and kept for the life
 * of the program.
 */
#include "App/AppOptions.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/base/OptionValue.h"

namespace {

// Flags with nothing left to do here: the launcher's own (it acted on them).
constexpr std::string_view kHandledFlags[] = {"--no-video", "--video-skip"};
// The launcher's own options with a value.
constexpr std::string_view kLauncherValues[] = {"--library", "--video-seconds"};

// Taking the array by reference lets N be deduced, so a list can grow without a count to keep in
// step.
template <std::size_t N>
bool isOneOf(const std::string& argument, const std::string_view (&names)[N]) {
  for (std::string_view name : names)
    if (argument == name) return true;
  return false;
}

// What one pass over the arguments yields. When `error` is not empty the other fields are only
// partly filled and must not be used. The working directory stays here because it only serves to
// resolve paths.
struct Split {
  AppOptions app;
  std::string workingDir;
  std::vector<std::string> platformArguments;
  std::string error;
};

// The whole text has to be digits that fit 64 bits: "12x" stops at the x and is refused, as are
// "", "-1" and a number too large. `seed` is written only on success.
bool readSeed(const std::string& text, std::optional<std::uint64_t>& seed) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  seed = value;
  return true;
}

// Takes out what is not the platform's; the rest goes to its parser.
Split split(const std::vector<std::string>& arguments) {
  Split result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--assets" || argument == "--working-dir" ||
                            argument == "--seed" || argument == "--replay" ||
                            argument == "--leaderboard" || argument == "--player-name" ||
                            argument == "--language" || isOneOf(argument, kLauncherValues);
    if (argument == "-h" || argument == "--help") {
      result.app.help = true;
    } else if (argument == "--verbose") {
      result.app.verbose = true;
    } else if (argument == "--no-sound") {
      result.app.sound = false;
    } else if (argument == "--daily") {
      result.app.daily = true;
    } else if (argument == "--world-demo") {
      result.error = "the world demonstration is a program of its own: ./run --world-demo";
      return result;
    } else if (takeScriptedRunOption(arguments, i, result.app.scripted, result.error)) {
      // An option can be recognised and still be wrong, so the error is looked at inside the
      // branch.
      if (!result.error.empty()) return result;
    } else if (isOneOf(argument, kHandledFlags)) {
      continue;
    } else if (takesValue) {
      // A null pointer stands for the missing value when the option is the last argument.
      result.error = engine::optionValueProblem(
          argument, i + 1 < arguments.size() ? arguments[i + 1].c_str() : nullptr);
      if (!result.error.empty()) return result;
      // Stepping `i` here keeps the value from being read as an option: with "--seed 7" at 0 and
      // 1, the loop goes on at 2. `argument` is a reference to the element, so it still names the
      // option afterwards.
      const std::string& value = arguments[++i];
      if (argument == "--assets") result.app.assets = value;
      if (argument == "--working-dir") result.workingDir = value;
      if (argument == "--replay") result.app.replay = value;
      if (argument == "--leaderboard") result.app.leaderboard = value;
      if (argument == "--player-name") result.app.playerName = value;
      if (argument == "--language") {
        if (value != "ja" && value != "en") {
          result.error = "--language is ja or en, not '" + value + "'";
          return result;
        }
        result.app.language = value;
      }
      if (argument == "--seed" && !readSeed(value, result.app.seed)) {
        result.error = "--seed needs a whole number, not '" + value + "'";
        return result;
      }
    } else {
      // Only noted here; the option still goes on to the platform's parser, and its number follows
      // as an argument of its own on the next turn. Unknown options take this way too.
      if (argument == "--frames") result.app.framesGiven = true;
      result.platformArguments.push_back(argument);
    }
  }
  return result;
}

}  // namespace

// Help is answered before the platform's arguments are parsed, so a mistake among those does not
// hide it. An error found by split comes first, though: "--seed x --help" reports the seed.
ParsedAppOptions parseAppOptions(const std::vector<std::string>& arguments) {
  Split parts = split(arguments);
  if (!parts.error.empty()) return {std::nullopt, parts.error};
  if (parts.app.help) return {parts.app, {}};
  auto run = engine::sdl::parseRunOptions(parts.platformArguments, kGameWindowLimits);
  if (!run.options) return {std::nullopt, run.error};
  parts.app.run = *run.options;
  // With the working directory /home/u, "shot.png" becomes "/home/u/shot.png". Absolute paths stay
  // as given, and an empty one must stay empty, or an option that was not given would turn into
  // the folder itself.
  for (std::string* path :
       {&parts.app.run.screenshot, &parts.app.run.frameTimes, &parts.app.run.framePace}) {
    if (!path->empty() && !parts.workingDir.empty() && std::filesystem::path(*path).is_relative())
      *path = (std::filesystem::path(parts.workingDir) / *path).string();
  }
  // "best" and "last" are words, not files, so they are never joined to the folder; a file of such
  // a name can be given as "./best".
  std::string& replay = parts.app.replay;
  if (!replay.empty() && replay != "best" && replay != "last" && !parts.workingDir.empty() &&
      std::filesystem::path(replay).is_relative())
    replay = (std::filesystem::path(parts.workingDir) / replay).string();
  std::string error;
  if (!finishScriptedRunOptions(parts.app.scripted, parts.workingDir, parts.app.run, error))
    return {std::nullopt, error};
  return {parts.app, {}};
}

namespace {

// The values index kGroupTitles, so both keep the same order.
enum class HelpGroup { Playing, Developing };

// The texts are not owned: they must outlive the table, as literals and kSizeHelp do.
struct HelpLine {
  HelpGroup group;
  const char* option;
  const char* text;  // one line: the help shows one option a line
};

// What `--help` lists, group by group in this order. The launcher's and
// ./run's options are here too, so that the help is one text. (--working-dir
// is accepted but is the launcher's business.)
std::string sizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// Has to stay above kHelp, which stores a pointer into this string: within one source file such
// objects are initialised in the order they are defined.
const std::string kSizeHelp =
    "the window in pixels (default " +
    sizeText(kGameWindowLimits.defaultWidth, kGameWindowLimits.defaultHeight) + ", at least " +
    sizeText(kGameWindowLimits.minWidth, kGameWindowLimits.minHeight) + ")";

// Within a group the lines print in table order. An option longer than 19 characters would push
// its text out of the column.
const HelpLine kHelp[] = {
    {HelpGroup::Playing, "--seed S", "a fixed road and traffic (default: new each launch)"},
    {HelpGroup::Playing, "--fullscreen", "start fullscreen (F11 or Alt+Enter switch)"},
    {HelpGroup::Playing, "--size WxH", kSizeHelp.c_str()},
    {HelpGroup::Playing, "--no-sound", "play silently"},
    {HelpGroup::Playing, "--leaderboard URL", "rank runs on that server (kept; 'off' forgets)"},
    {HelpGroup::Playing, "--player-name NAME", "your name on the boards (kept; 1-24 letters)"},
    {HelpGroup::Playing, "--daily", "play the day's road, the same for everyone"},
    {HelpGroup::Playing, "--language ja|en", "Japanese or English (default: the system's)"},
    {HelpGroup::Playing, "-h, --help", "this text"},
    {HelpGroup::Developing, "--headless", "draw offscreen (no display needed), then exit"},
    {HelpGroup::Developing, "--frames N", "with --headless: frames to draw (default 1)"},
    {HelpGroup::Developing, "--screenshot FILE",
     "with --headless: write the last frame (.png, .jpg)"},
    {HelpGroup::Developing, "--script FILE", "with --headless: play the script FILE (below)"},
    {HelpGroup::Developing, "--autopilot", "the autopilot steers from the start"},
    {HelpGroup::Developing, "--replay NAME",
     "play the best, the last or a file's run again and check it"},
    {HelpGroup::Developing, "--data-dir DIR", "the data folder (progress, screenshots, log)"},
    {HelpGroup::Developing, "--gles", "an OpenGL ES 3.0 context through EGL, as on a phone"},
    {HelpGroup::Developing, "--blocks FORM", "pictures from auto (default), s3tc, etc2 or pixels"},
    {HelpGroup::Developing, "--null-renderer", "with --headless: draw nothing (long soaks)"},
    {HelpGroup::Developing, "--soak-samples FILE",
     "a JSON line a game minute: memory, nodes, textures..."},
    {HelpGroup::Developing, "--progress", "print the saved progress as JSON at exit"},
    {HelpGroup::Developing, "--log FILE", "the log lines, after the run's time, into FILE"},
    {HelpGroup::Developing, "--verbose", "every log line on the terminal too"},
    {HelpGroup::Developing, "--stats", "the frame-rate display on from the start (F3)"},
    {HelpGroup::Developing, "--frame-times FILE", "one line a frame: main-thread and wall ms"},
    {HelpGroup::Developing, "--frame-pace FILE",
     "with --headless: frames as long as a --frame-times FILE's"},
    {HelpGroup::Developing, "--assets DIR", "the asset folder (or TARMAQUEST_ASSETS)"},
    {HelpGroup::Developing, "--no-video", "rewarded videos are never available"},
    {HelpGroup::Developing, "--video-skip", "rewarded videos close before their end"},
    {HelpGroup::Developing, "--video-seconds S", "the host's simulated video lasts S seconds"},
    {HelpGroup::Developing, "--library FILE",
     "the game's native library (default: beside the jar)"},
    {HelpGroup::Developing, "--sim [options]",
     "./run only: the run simulation (./run --sim --help)"},
    {HelpGroup::Developing, "--world-demo [...]", "./run only: the 3D world on autopilot (--help)"},
    {HelpGroup::Developing, "--server [...]", "./run only: the leaderboard server (--help)"},
};

constexpr const char* kGroupTitles[] = {"playing:", "developing:"};

// Goes through the whole table once for each group, so a group's lines need not stand together.
std::string makeUsage() {
  std::string usage = "usage: ./run [options]\n";
  for (HelpGroup group : {HelpGroup::Playing, HelpGroup::Developing}) {
    usage += "\n";
    usage += kGroupTitles[static_cast<int>(group)];
    usage += "\n";
    for (const HelpLine& line : kHelp) {
      if (line.group != group) continue;
      // snprintf cuts a longer line, losing its newline too. With an option of up to 19
      // characters, 136 remain for the text.
      char formatted[160];
      std::snprintf(formatted, sizeof formatted, "  %-19s %s\n", line.option, line.text);
      usage += formatted;
    }
  }
  usage += "\n";
  usage += scriptedRunUsage();
  return usage;
}

}  // namespace

// Built at the first call and kept, so the pointer stays valid until the program ends. Not for use
// while other files' globals are still being initialised, as kHelp may not be filled by then.
const char* appUsage() {
  static const std::string usage = makeUsage();
  return usage.c_str();
}
