/*
 * Feeds argument lists to parseAppOptions and checks that they give either filled-in options or a
 * message saying what is wrong. The result's options member is optional: success cases assert it
 * before reading through it, and failure cases expect it empty and search the error text. Relative
 * paths are joined to the working directory during parsing, and a script is read and checked there
 * too, so the scripted tests work on real files in a temporary folder. The help from appUsage() is
 * checked as plain text.
 */
#include "App/AppOptions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sstream>

namespace {

using Args = std::vector<std::string>;

TEST(AppOptions, LauncherOptionsAreSkippedAndTheRestRuns) {
  // Nothing below looks at --no-video, --library or --video-skip; they only must not make parsing
  // fail. The value of --library has to be skipped with it, or /x/lib.so would be left over as an
  // argument of its own.
  const ParsedAppOptions parsed = parseAppOptions(
      {"--working-dir", "/home/me", "--no-video", "--library", "/x/lib.so", "--headless",
       "--video-skip", "--frames", "30", "--screenshot", "out.png", "--size", "480x320", "--assets",
       "/opt/game/assets", "--seed", "9", "--frame-times", "times.txt"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const AppOptions& options = *parsed.options;
  EXPECT_FALSE(options.help);
  EXPECT_EQ(options.assets, "/opt/game/assets");
  // Comparing with a filled optional also fails cleanly when no seed was stored, with no need to
  // read through an empty one.
  EXPECT_EQ(options.seed, std::optional<std::uint64_t>(9));
  EXPECT_TRUE(options.run.headless);
  EXPECT_EQ(options.run.frames, 30);
  // Tells a frame count that was asked for from a default one, which the number alone cannot do.
  EXPECT_TRUE(options.framesGiven);
  EXPECT_EQ(options.run.width, 480);
  EXPECT_EQ(options.run.height, 320);
  EXPECT_EQ(options.run.screenshot, "/home/me/out.png");
  EXPECT_EQ(options.run.frameTimes, "/home/me/times.txt");
}

TEST(AppOptions, ScreenshotIsTakenFromTheWorkingDirectoryOnlyWhenRelative) {
  struct Case {
    Args arguments;
    std::string screenshot;
  };
  // The last case gives --working-dir after the screenshot and it still applies, so paths can be
  // joined only once all arguments are read. Without a working directory the path stays as typed.
  const Case cases[] = {
      {{"--working-dir", "/w", "--headless", "--screenshot", "shots/a.png"}, "/w/shots/a.png"},
      {{"--working-dir", "/w", "--headless", "--screenshot", "/tmp/a.png"}, "/tmp/a.png"},
      {{"--headless", "--screenshot", "a.png"}, "a.png"},
      {{"--headless", "--screenshot", "a.png", "--working-dir", "/later"}, "/later/a.png"},
  };
  for (const Case& c : cases) {
    const ParsedAppOptions parsed = parseAppOptions(c.arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->run.screenshot, c.screenshot);
    EXPECT_FALSE(parsed.options->framesGiven) << "no --frames among the arguments";
    EXPECT_FALSE(parsed.options->seed) << "no --seed: each launch a new road";
  }
}

TEST(AppOptions, WrongArgumentsSayWhy) {
  struct Case {
    Args arguments;
    std::string error;  // a part of the message
  };
  // Several numbers here begin well and end badly ("9 ", "30x", "480x320x"): a parser that stopped
  // at the first odd character would accept them, so the whole value has to match.
  const Case cases[] = {
      {{"--fulscreen"}, "unknown argument '--fulscreen'"},
      {{"--assets"}, "--assets needs a value"},
      {{"--headless", "--working-dir"}, "--working-dir needs a value"},
      {{"--library"}, "--library needs a value"},
      {{"--frames", "3"}, "need --headless"},
      {{"--headless", "--size", "480"}, "--size needs WIDTHxHEIGHT"},
      {{"--world-demo"}, "./run --world-demo"},
      {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
      {{"--seed", "9 "}, "--seed needs a whole number, not '9 '"},
      {{"--headless", "--frames", "30x"}, "--frames needs a positive number, not '30x'"},
      {{"--headless", "--size", "480x320x"}, "--size needs WIDTHxHEIGHT, not '480x320x'"},
      // An empty value is a value forgotten, not "none": --replay '' played an ordinary game.
      {{"--replay", ""}, "--replay needs a value, not an empty one"},
      {{"--assets", ""}, "--assets needs a value, not an empty one"},
      {{"--frame-times", ""}, "--frame-times needs a value, not an empty one"},
      {{"--headless", "--screenshot", ""}, "--screenshot needs a value, not an empty one"},
      // The next option is not taken for the value.
      {{"--replay", "--headless"}, "--replay needs a value, not the option --headless"},
      {{"--headless", "--frames", "--stats"}, "--frames needs a value, not the option --stats"},
      {{"--library", "--no-video"}, "--library needs a value, not the option --no-video"},
  };
  for (const Case& c : cases) {
    const ParsedAppOptions parsed = parseAppOptions(c.arguments);
    EXPECT_FALSE(parsed.options) << c.error;
    // Only a part of the message is searched for, so wording around it may change without breaking
    // the case.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

// The window shows the generated pictures one to one unless asked otherwise,
// and the layouts hold down to a design unit a pixel; the help says both.
TEST(AppOptions, TheWindowOpensAtTwiceTheDesignAndNoSmallerThanIt) {
  // An empty argument list is a valid launch and shows the bare defaults.
  const ParsedAppOptions defaults = parseAppOptions({});
  ASSERT_TRUE(defaults.options) << defaults.error;
  // Twice the smallest size each way: 2 * 480 = 960 and 2 * 320 = 640.
  EXPECT_EQ(defaults.options->run.width, 960);
  EXPECT_EQ(defaults.options->run.height, 640);
  EXPECT_EQ(defaults.options->run.minWidth, 480);
  EXPECT_EQ(defaults.options->run.minHeight, 320);
  // Each size is one pixel short in one direction only, so width and height must both be checked.
  for (const char* size : {"479x320", "480x319"}) {
    const ParsedAppOptions parsed = parseAppOptions({"--size", size});
    EXPECT_FALSE(parsed.options) << size;
    EXPECT_NE(parsed.error.find("at least 480x320"), std::string::npos) << parsed.error;
  }
  // The help repeats these numbers as text, so a change of the defaults or the minimum has to be
  // made there as well.
  EXPECT_NE(std::string(appUsage()).find("(default 960x640, at least 480x320)"), std::string::npos)
      << appUsage();
}

TEST(AppOptions, HelpWinsOverEverythingElse) {
  // The second list has a bad --frames value ahead of -h, so an error found earlier must not keep
  // the help from being shown.
  for (const Args& arguments : {Args{"--help"}, Args{"--frames", "x", "-h"}}) {
    const ParsedAppOptions parsed = parseAppOptions(arguments);
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->help);
  }
  EXPECT_NE(std::string(appUsage()).find("--screenshot FILE"), std::string::npos);
}

// The player's options first, the developer's after, one option a line.
TEST(AppOptions, HelpListsPlayingThenDevelopingOneOptionALine) {
  const std::string usage = appUsage();
  // The line breaks on both sides make this match a heading on a line of its own, not the word
  // inside a sentence.
  const std::size_t playing = usage.find("\nplaying:\n");
  const std::size_t developing = usage.find("\ndeveloping:\n");
  ASSERT_NE(playing, std::string::npos) << usage;
  ASSERT_NE(developing, std::string::npos) << usage;
  ASSERT_LT(playing, developing);
  for (const char* option : {"--seed S", "--fullscreen", "--size WxH", "--no-sound"}) {
    // The two spaces before and the one after pin the match to an option's own entry. An option
    // that is not there gives npos, the largest value, and fails the upper bound.
    const std::size_t at = usage.find("  " + std::string(option) + " ");
    EXPECT_TRUE(at > playing && at < developing) << option << "\n" << usage;
  }
  for (const char* option : {"--headless", "--frames N", "--screenshot FILE", "--verbose",
                             "--assets DIR", "--no-video", "--replay NAME"}) {
    EXPECT_GT(usage.find("  " + std::string(option) + " "), developing) << option << "\n" << usage;
  }
  EXPECT_EQ(usage.find("--working-dir"), std::string::npos) << "the launcher's business";

  // Each group runs to the blank line after it; prose may follow the groups.
  std::istringstream lines(usage.substr(playing + 1));
  int groupsSeen = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line == "playing:" || line == "developing:") {
      ++groupsSeen;
      continue;
    }
    // The blank line after the second group ends the check; the one between the groups is passed
    // over by the next test, so the order of the two matters.
    if (line.empty() && groupsSeen == 2) break;
    if (line.empty()) continue;
    EXPECT_EQ(line.rfind("  -", 0), 0u) << "not an option line: '" << line << "'";
    EXPECT_LE(line.size(), 80u) << line;
  }
  // Makes sure the loop really went through both groups and did not run out of lines early.
  EXPECT_EQ(groupsSeen, 2);
}

}  // namespace

namespace {

// Gives each test a folder of its own for scripts, made before the test and removed with
// everything in it afterwards.
class ScriptedRunOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ =
        std::filesystem::temp_directory_path() / ("scripted-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The stream is a temporary, so the file is flushed and closed at the end of that statement,
  // before a parser opens it. The bare name is returned, to be found through --working-dir.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return name;
  }
  std::filesystem::path dir_;
};

TEST_F(ScriptedRunOptionsTest, ScriptAndPathsAreTakenFromTheWorkingDirectory) {
  // One JSON object a line, each a step of the run: the first names a relative picture, the second
  // an absolute one.
  write("run.jsonl",
        "{\"at\": 0.5, \"screenshot\": \"shots/a.png\"}\n"
        "{\"at\": 1, \"screenshot\": \"/tmp/b.png\"}\n");
  const ParsedAppOptions parsed = parseAppOptions(
      {"--working-dir", dir_.string(), "--headless", "--script", "run.jsonl", "--data-dir", "data",
       "--log", "/var/log/game.log", "--autopilot", "--progress", "--video-seconds", "4"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const AppOptions& options = *parsed.options;
  // The data folder is joined to the working directory although it does not exist yet; the
  // absolute log path below stays as given.
  EXPECT_EQ(options.scripted.dataDir, (dir_ / "data").string());
  EXPECT_EQ(options.scripted.logFile, "/var/log/game.log");
  EXPECT_TRUE(options.scripted.autopilot);
  EXPECT_TRUE(options.scripted.progress);
  ASSERT_TRUE(options.run.script);
  ASSERT_EQ(options.run.script->size(), 2u);
  // Paths inside the script follow the same rule as those on the command line: relative ones are
  // joined, absolute ones kept.
  EXPECT_EQ((*options.run.script)[0].name, (dir_ / "shots/a.png").string());
  EXPECT_EQ((*options.run.script)[1].name, "/tmp/b.png");
}

TEST_F(ScriptedRunOptionsTest, AScriptThatCannotBeUsedSaysWhy) {
  write("bad.jsonl", "{\"at\": 0, \"tap\": [1, 2]}\n{\"at\": 1, \"tap\": 5}\n");
  write("good.jsonl", "{\"at\": 0, \"quit\": true}\n");
  write("small.jsonl", "{\"at\": 0, \"size\": [479, 320]}\n");
  std::filesystem::create_directories(dir_ / "folder.jsonl");
  // Read as it stands, a pipe nobody writes into would wait for ever.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.jsonl").c_str(), 0600), 0);
  const std::string wd = dir_.string();
  struct Case {
    Args arguments;
    std::string error;
  };
  // Messages name the script as it was typed, not the joined path. good.jsonl serves the cases
  // where the script is fine and only the options around it clash. /dev/zero never ends, so it
  // must be refused by its kind before any reading.
  const Case cases[] = {
      {{"--working-dir", wd, "--headless", "--script", "bad.jsonl"},
       "script bad.jsonl: line 2: \"tap\" needs a point"},
      {{"--working-dir", wd, "--headless", "--script", "missing.jsonl"},
       "the script missing.jsonl cannot be read (No such file or directory)"},
      {{"--working-dir", wd, "--headless", "--script", "folder.jsonl"},
       "the script folder.jsonl is a folder, not a file"},
      {{"--working-dir", wd, "--headless", "--script", "pipe.jsonl"},
       "the script pipe.jsonl is not a regular file"},
      {{"--headless", "--script", "/dev/zero"}, "the script /dev/zero is not a regular file"},
      // Regular by its kind, but reading it fails.
      {{"--headless", "--script", "/proc/self/mem"},
       "the script /proc/self/mem cannot be read (Input/output error)"},
      {{"--working-dir", wd, "--headless", "--script", "small.jsonl"},
       "script small.jsonl: line 1: \"size\" is at least [480, 320]"},
      {{"--working-dir", wd, "--script", "good.jsonl"}, "--script needs --headless"},
      {{"--working-dir", wd, "--headless", "--script", "good.jsonl", "--screenshot", "x.png"},
       "--script takes its screenshots from the script"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--data-dir", ""}, "--data-dir needs a value"},
      {{"--headless", "--log"}, "--log needs a value"},
      {{"--headless", "--soak-samples", "--null-renderer"},
       "--soak-samples needs a value, not the option --null-renderer"},
  };
  for (const Case& c : cases) {
    const ParsedAppOptions parsed = parseAppOptions(c.arguments);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
  // A file its owner may not read (root reads every file: nothing to show then).
  write("unreadable.jsonl", "{\"at\": 0, \"quit\": true}\n");
  // Takes the owner's rights away too. TearDown can still delete the file, since that needs write
  // permission on the folder and not on the file.
  std::filesystem::permissions(dir_ / "unreadable.jsonl", std::filesystem::perms::none);
  if (::access((dir_ / "unreadable.jsonl").c_str(), R_OK) != 0) {
    const ParsedAppOptions parsed =
        parseAppOptions({"--working-dir", wd, "--headless", "--script", "unreadable.jsonl"});
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find("unreadable.jsonl cannot be read (Permission denied)"),
              std::string::npos)
        << parsed.error;
  }
}

}  // namespace
