/*
 * Reads the shell-checking options in two stages. takeScriptedRunOption is offered one argument at
 * a time and only stores what it is given; finishScriptedRunOptions then resolves the paths and
 * turns the script file into steps in the run options. The second stage must wait until all
 * options are read, because it checks the script against the headless, screenshot and window size
 * settings.
 */
#include "App/ScriptedRunOptions.h"

#include <filesystem>
#include <optional>

#include "engine/base/OptionValue.h"
#include "engine/base/WholeFile.h"

namespace {

// With "/work" as the working directory, "run.log" becomes "/work/run.log" and "/tmp/run.log"
// stays as it is. An empty path stays empty, so it still means that the option was not given.
std::string fromWorkingDir(const std::string& path, const std::string& workingDir) {
  if (path.empty() || workingDir.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(workingDir) / path).string();
}

// A day of soak is some 6 MiB of lines.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

}  // namespace

// True means only that the argument was one of these options; the caller must also look at error.
bool takeScriptedRunOption(const std::vector<std::string>& arguments, std::size_t& i,
                           ScriptedRunOptions& options, std::string& error) {
  const std::string& argument = arguments[i];
  if (argument == "--autopilot") {
    options.autopilot = true;
    return true;
  }
  if (argument == "--progress") {
    options.progress = true;
    return true;
  }
  std::string* value = argument == "--script"         ? &options.scriptFile
                       : argument == "--data-dir"     ? &options.dataDir
                       : argument == "--log"          ? &options.logFile
                       : argument == "--soak-samples" ? &options.soakSamples
                                                      : nullptr;
  if (!value) return false;
  // A missing value is passed as null. On a problem i stays on the option; otherwise it ends on
  // the value, ready for the caller to step past.
  error = engine::optionValueProblem(argument,
                                     i + 1 < arguments.size() ? arguments[i + 1].c_str() : nullptr);
  if (!error.empty()) return true;
  *value = arguments[++i];
  return true;
}

bool finishScriptedRunOptions(ScriptedRunOptions& options, const std::string& workingDir,
                              engine::sdl::RunOptions& run, std::string& error) {
  options.dataDir = fromWorkingDir(options.dataDir, workingDir);
  options.logFile = fromWorkingDir(options.logFile, workingDir);
  options.soakSamples = fromWorkingDir(options.soakSamples, workingDir);
  if (options.scriptFile.empty()) return true;
  if (!run.headless) {
    error = "--script needs --headless";
    return false;
  }
  if (!run.screenshot.empty()) {
    error = "--script takes its screenshots from the script, not --screenshot";
    return false;
  }
  // options.scriptFile keeps the path as given, so messages name the script as the user typed it.
  const std::string path = fromWorkingDir(options.scriptFile, workingDir);
  std::string problem;
  const std::optional<std::string> text = engine::readWholeFile(path, kMaxScriptBytes, problem);
  if (!text) {
    error = "the script " + options.scriptFile + " " + problem;
    return false;
  }
  // A size step is held to the window's limits, as --size was.
  const engine::sdl::WindowLimits limits{run.width, run.height, run.minWidth, run.minHeight};
  engine::sdl::ParsedScript parsed = engine::sdl::parseRunScript(*text, kScriptSwitches, limits);
  if (!parsed.steps) {
    error = "script " + options.scriptFile + ": " + parsed.error;
    return false;
  }
  // Captures named in the script follow the same working directory rule as the paths given as
  // options.
  for (engine::sdl::ScriptStep& step : *parsed.steps) {
    if (step.verb == engine::sdl::ScriptStep::Verb::Screenshot)
      step.name = fromWorkingDir(step.name, workingDir);
  }
  // Handed over last, so a script that fails a check leaves run.script untouched.
  run.script = std::move(parsed.steps);
  return true;
}

const char* scriptedRunUsage() {
  return "A script (--script FILE) holds one JSON object a line, {\"at\": SECONDS, VERB},\n"
         "VERB one of \"tap\": [x, y], \"down\"/\"move\"/\"up\": [x, y] with \"id\": N,\n"
         "\"key\"/\"keyDown\"/\"keyUp\": NAME (SDL's key names), \"screenshot\": FILE,\n"
         "\"background\": true, \"foreground\": true, \"autopilot\": true|false,\n"
         "\"quit\": true; points in design units (320 high), origin bottom left; 90\n"
         "frames a second.\n";
}
