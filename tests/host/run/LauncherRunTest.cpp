// The desktop launcher end to end: a real virtual machine loads the game's
// library and runs the application, offscreen on Mesa's software renderer.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Assets/AssetNames.h"
#include "Game/Replay/RunRecording.h"
#include "ImageCompare.h"
#include "LaunchSupport.h"

namespace {
namespace fs = std::filesystem;

class LauncherRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() /
               ("launcher-" + std::to_string(::getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // The launcher from the scratch directory; `environment` is prefixed to the
  // command (an `env` argument list).
  // `wrapper` is a command the machine runs under (`timeout ...`).
  Outcome launch(const std::string& environment, const std::string& arguments,
                 const std::string& wrapper = "") const {
    const std::string command = "cd '" + scratch_.string() + "' && env " + environment +
                                " LP_NUM_THREADS=2 XDG_DATA_HOME='" + (scratch_ / "data").string() +
                                "' " LAUNCH_ENVIRONMENT " " + wrapper +
                                " '" JAVA_EXECUTABLE "' -Xcheck:jni -jar '" LAUNCHER_JAR "' " +
                                arguments + " 2>&1";
    return runCommand(command);
  }

  static void expectCleanJni(const Outcome& outcome) {
    EXPECT_EQ(outcome.output.find("WARNING"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("FATAL ERROR"), std::string::npos) << outcome.output;
  }

  fs::path scratch_;
};

TEST_F(LauncherRunTest, HeadlessRunWritesTheLastFrameWhereTheCallerAsked) {
  const Outcome outcome =
      launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
             "--no-video --headless --frames 30 --screenshot shots/out.png --size 480x320");
  // The folder does not exist yet: the run must not write elsewhere instead,
  // and says why before it starts.
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("shots: No such file or directory"), std::string::npos)
      << outcome.output;
  EXPECT_FALSE(fs::exists(scratch_ / "out.png"));

  // A name beyond the basic plane: the machine's modified UTF-8 would garble it.
  const std::string name = "shots/\xE7\x94\xBB\xE9\x9D\xA2\xF0\x9F\x9A\x97.png";
  fs::create_directories(scratch_ / "shots");
  const Outcome written =
      launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen LC_ALL=C.UTF-8",
             "--headless --frames 30 --screenshot '" + name + "' --size 480x320");
  ASSERT_EQ(written.exitCode, 0) << written.output;
  expectCleanJni(written);
  const auto picture = imgdiff::loadPicture((scratch_ / name).string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 480);
  EXPECT_EQ(picture->height, 320);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(picture->rgba[i]) << 16 |
                   static_cast<std::uint32_t>(picture->rgba[i + 1]) << 8 | picture->rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 1u) << "the frame is a single colour";
}

// Without --seed every launch meets a road of its own, and its replay still
// holds every number it drew: played back, it crashes where it crashed.
TEST_F(LauncherRunTest, LaunchesWithoutASeedDriveNewRoadsThatStillReplay) {
  std::ofstream(scratch_ / "run.jsonl") << R"({"at": 2.5, "key": "Space"}
{"at": 30, "quit": true}
)";
  const std::string offscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";
  std::vector<RunRecording> runs;
  for (const char* data : {"a", "b"}) {
    const Outcome run = launch(offscreen, std::string("--no-sound --headless --size 480x320 ") +
                                              "--data-dir " + data + " --script run.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto recording = readRunRecording((scratch_ / data / "replay_last.replay").string(), error);
    ASSERT_TRUE(recording) << data << ": " << error;
    runs.push_back(std::move(*recording));
  }
  ASSERT_FALSE(runs[0].numbers.empty());
  EXPECT_NE(runs[0].numbers, runs[1].numbers) << "two launches drew the same road";

  const Outcome played =
      launch(offscreen, "--no-sound --headless --size 480x320 --data-dir a --replay last");
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("matches the recording: score " + std::to_string(runs[0].score)),
            std::string::npos)
      << played.output;
}

// A scripted run (started by a tap, steered once, left to crash) keeps its
// replay; played back headless it reaches the same score in the same step.
// A replay whose recorded outcome is not what it plays to is told apart, and
// a damaged file is refused.
TEST_F(LauncherRunTest, ScriptedRunReplaysToItsScoreAndCrashStep) {
  std::ofstream(scratch_ / "run.jsonl") << R"({"at": 2.5, "tap": [240, 250]}
{"at": 4.0, "down": [40, 40], "id": 1}
{"at": 4.6, "up": [40, 40], "id": 1}
{"at": 10.5, "quit": true}
)";
  const std::string offscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";
  const Outcome recorded = launch(
      offscreen, "--no-sound --headless --size 480x320 --seed 5 --data-dir d --script run.jsonl");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::string error;
  const auto last = readRunRecording((scratch_ / "d/replay_last.replay").string(), error);
  ASSERT_TRUE(last) << error;
  ASSERT_EQ(last->crashSteps.size(), 1u) << "the scripted run did not crash once";
  EXPECT_GT(last->score, 0);
  ASSERT_TRUE(fs::exists(scratch_ / "d/replay_best.replay"));

  const std::string replay = "--no-sound --headless --size 480x320 --frames 5000 --data-dir d ";
  const Outcome played = launch(offscreen, replay + "--replay best --screenshot end.png");
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("matches the recording: score " + std::to_string(last->score) +
                               ", crash in step " + std::to_string(last->crashSteps[0])),
            std::string::npos)
      << played.output;
  EXPECT_TRUE(fs::exists(scratch_ / "end.png"));
  // Watching a replay books nothing: the recorded run's play stays the only one.
  const Outcome after =
      launch(offscreen, "--no-sound --headless --frames 1 --data-dir d --progress");
  EXPECT_NE(after.output.find("\"Tarmaquest_GameTrials\":1,"), std::string::npos) << after.output;
  // Nor anywhere else: watched beside progress that has no best yet, the run
  // is a new best, and yet no score, picture or tracking line reaches the folder.
  const Outcome elsewhere =
      launch(offscreen,
             "--no-sound --headless --size 480x320 --frames 5000 --data-dir fresh "
             "--replay d/replay_best.replay --progress");
  EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
  EXPECT_NE(elsewhere.output.find("\"Tarmaquest_BestScore\":0,"), std::string::npos)
      << elsewhere.output;
  for (const char* file : {"leaderboard.txt", "tracking.jsonl", "achievements.jsonl",
                           AssetNames::kBestScreenshot, "share", "replay_last.replay"})
    EXPECT_FALSE(fs::exists(scratch_ / "fresh" / file)) << file;

  RunRecording wrong = *last;
  wrong.score += 1;
  ASSERT_TRUE(writeRunRecording((scratch_ / "wrong.replay").string(), wrong, error)) << error;
  const Outcome differs = launch(offscreen, replay + "--replay wrong.replay");
  EXPECT_EQ(differs.exitCode, 1) << differs.output;
  EXPECT_NE(differs.output.find("differs from its recording: score " + std::to_string(last->score) +
                                " (recorded " + std::to_string(wrong.score) + ")"),
            std::string::npos)
      << differs.output;

  std::string bytes = encodeRunRecording(*last);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  std::ofstream(scratch_ / "damaged.replay", std::ios::binary) << bytes;
  const Outcome refused = launch(offscreen, replay + "--replay damaged.replay");
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  EXPECT_NE(refused.output.find("damaged.replay is refused: it is damaged"), std::string::npos)
      << refused.output;
}

// A run continued by the video (the count-down, the cleared road, the further
// crash) is kept whole, and so is the run after a retry that the screen before
// still faded over (its confetti drawing numbers meanwhile, which are not the
// new run's). Headless without --frames, each replay ends by itself at its
// last crash and checks every crash step.
TEST_F(LauncherRunTest, ContinuedAndRetriedRunsReplayWhole) {
  std::ofstream(scratch_ / "run.jsonl") << R"({"at": 2.2, "key": "Space"}
{"at": 10.5, "tap": [420, 92]}
{"at": 16.8, "tap": [400, 27]}
{"at": 20, "key": "Space"}
{"at": 29, "quit": true}
)";
  const std::string offscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";
  const Outcome recorded = launch(offscreen,
                                  "--video-seconds 1 --no-sound --headless --size 480x320 --seed 1 "
                                  "--data-dir d --script run.jsonl");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::string error;
  const auto continued = readRunRecording((scratch_ / "d/replay_best.replay").string(), error);
  ASSERT_TRUE(continued) << error;
  const auto retried = readRunRecording((scratch_ / "d/replay_last.replay").string(), error);
  ASSERT_TRUE(retried) << error;
  ASSERT_EQ(continued->crashSteps.size(), 2u) << "the first run was not continued to a crash";
  ASSERT_EQ(continued->continues.size(), 3u);
  EXPECT_EQ(continued->continues[0].what, RunContinue::Granted);
  EXPECT_GT(continued->continues[0].step, continued->crashSteps[0]);
  EXPECT_EQ(continued->continues[2].what, RunContinue::Resumed);
  EXPECT_LT(continued->continues[2].step, continued->crashSteps[1]);
  ASSERT_EQ(retried->crashSteps.size(), 1u) << "the run after the retry did not crash";
  EXPECT_TRUE(retried->continues.empty());
  EXPECT_LT(retried->score, continued->score) << "the script expects the continued run the best";

  const struct {
    const char* name;
    const RunRecording& run;
  } replays[] = {{"best", *continued}, {"last", *retried}};
  for (const auto& replay : replays) {
    const Outcome played = launch(offscreen, std::string("--no-sound --headless --size 480x320 "
                                                         "--data-dir d --replay ") +
                                                 replay.name);
    EXPECT_EQ(played.exitCode, 0) << replay.name << "\n" << played.output;
    std::string steps;
    for (std::uint32_t step : replay.run.crashSteps)
      steps += (steps.empty() ? "" : ", ") + std::to_string(step);
    const char* crashes =
        replay.run.crashSteps.size() == 1 ? "crash in step " : "crashes in steps ";
    EXPECT_NE(played.output.find("matches the recording: score " +
                                 std::to_string(replay.run.score) + ", " + crashes + steps),
              std::string::npos)
        << replay.name << "\n"
        << played.output;
  }

  // A crash the recording does not have is told apart even when the score is
  // the same: the continued run's second crash a step early.
  RunRecording early = *continued;
  early.crashSteps[1] -= 1;
  ASSERT_TRUE(writeRunRecording((scratch_ / "early.replay").string(), early, error)) << error;
  const Outcome differs =
      launch(offscreen, "--no-sound --headless --size 480x320 --data-dir d --replay early.replay");
  EXPECT_EQ(differs.exitCode, 1) << differs.output;
  EXPECT_NE(
      differs.output.find("crashes in steps " + std::to_string(continued->crashSteps[0]) + ", " +
                          std::to_string(continued->crashSteps[1]) +
                          " (recorded crashes in steps " + std::to_string(early.crashSteps[0]) +
                          ", " + std::to_string(early.crashSteps[1]) + ")"),
      std::string::npos)
      << differs.output;
}

// Ctrl+C or a kill while the game runs: the loop ends after its frame, so the
// process does not abort tearing the renderer down under it, and what the run
// writes as it goes (here its frame times) reaches the disk.
// A run of character 1 that scored 10 and crashed in its last step, with
// `numbers` as its random numbers.
RunRecording craftedRun(std::size_t numbers) {
  RunRecording run;
  run.score = 10;
  run.stepSeconds.assign(600, 1.0f / 90);
  run.crashSteps = {599};
  run.numbers.assign(numbers, 0);
  return run;
}

// Files made to break the game: each is refused before the run (exit 2) or
// ends as not matching (exit 1), always with its reason and within its frames.
// Zeros for every number once held the first frame for ever (a building row
// drew its next piece again and again).
TEST_F(LauncherRunTest, HostileReplaysAreRefusedOrEndWithTheirReason) {
  std::string error;
  const auto write = [this, &error](const char* name, const RunRecording& run) {
    EXPECT_TRUE(writeRunRecording((scratch_ / name).string(), run, error)) << error;
    return name;
  };
  RunRecording stranger = craftedRun(0);
  stranger.playerType = 11;
  RunRecording endless = craftedRun(0);
  endless.stepSeconds[3] = 1e9f;
  std::ofstream(scratch_ / "twelve.replay", std::ios::binary) << "TQREPLAY" << std::string(4, '\0');
  ASSERT_EQ(::mkfifo((scratch_ / "pipe.replay").c_str(), 0600), 0);
  fs::create_directories(scratch_ / "folder.replay");
  const struct {
    std::string file;
    int exitCode;
    const char* message;
  } cases[] = {
      {write("zeros.replay", craftedRun(200000)), 1, "the replay differs from its recording"},
      {write("empty.replay", craftedRun(0)), 1, "it drew more random numbers than were recorded"},
      {write("stranger.replay", stranger), 2, "is refused: its character 11 is not one of 1 to 10"},
      {write("endless.replay", endless), 2, "is refused: step 3 lasts 1e+09 s"},
      {"twelve.replay", 2, "twelve.replay is refused: it is cut short"},
      {"pipe.replay", 2, "pipe.replay is not a regular file"},
      {"folder.replay", 2, "folder.replay is a folder, not a file"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = launch(
        "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
        "--no-sound --headless --null-renderer --data-dir d --replay " + c.file, "timeout 120");
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.file << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.file << "\n"
                                                                 << outcome.output;
  }
}

TEST_F(LauncherRunTest, AnInterruptEndsTheRunWithItsFilesWritten) {
  std::ofstream(scratch_ / "long.jsonl") << R"({"at": 120, "quit": true})"
                                         << "\n";
  for (const auto& [signal, exitCode] : {std::pair{"INT", 130}, std::pair{"TERM", 143}}) {
    SCOPED_TRACE(signal);
    fs::remove(scratch_ / "times.txt");
    const Outcome stopped =
        launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
               "--no-sound --headless --size 480x320 --script long.jsonl --frame-times times.txt",
               std::string("timeout --preserve-status -s ") + signal + " 8");
    EXPECT_EQ(stopped.exitCode, exitCode) << stopped.output;
    EXPECT_EQ(stopped.output.find("Assertion"), std::string::npos) << stopped.output;
    std::ifstream times(scratch_ / "times.txt");
    double mainMs = -1, wallMs = -1;
    EXPECT_TRUE(times >> mainMs >> wallMs) << "no frame time was written";
    EXPECT_GE(wallMs, 0);
  }
}

TEST_F(LauncherRunTest, RefusesWhatItCannotRunWithExitCodeTwo) {
  struct Case {
    const char* environment;
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--no-video", "there is no display"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --frames x", "--frames needs a positive number"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --bogus", "unknown argument '--bogus'"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --assets /nonexistent", "no game assets in"},
      {"SDL_VIDEODRIVER=offscreen TARMAQUEST_ASSETS=/nonexistent", "--headless",
       "no game assets in /nonexistent (named by TARMAQUEST_ASSETS)"},
      {"SDL_VIDEODRIVER=offscreen", "--library garbage.so --headless",
       "the game's library garbage.so is not a shared library"},
      {"SDL_VIDEODRIVER=offscreen", "--library /bin/sh --headless",
       "the game's library /bin/sh cannot be loaded"},
      // A library that loads, but another than the game's.
      {"SDL_VIDEODRIVER=offscreen", "--library '" PROBE_LIBRARY "' --headless",
       "is not the game's: it has no game in it"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --video-seconds 1d",
       "--video-seconds needs a number of seconds from 0 to 3600, not '1d'"},
      {"SDL_VIDEODRIVER=offscreen", "--video-seconds --headless",
       "--video-seconds needs a number of seconds, not the option --headless"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --replay ''",
       "--replay needs a value, not an empty one"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --soak-samples --null-renderer",
       "--soak-samples needs a value, not the option --null-renderer"},
      {"SDL_VIDEODRIVER=offscreen", "--headless --script /dev/zero",
       "the script /dev/zero is not a regular file"},
  };
  std::FILE* garbage = std::fopen((scratch_ / "garbage.so").c_str(), "w");
  ASSERT_TRUE(garbage);
  std::fputs("this is not a shared library\n", garbage);
  std::fclose(garbage);
  for (const Case& c : cases) {
    const Outcome outcome = launch(c.environment, c.arguments);
    EXPECT_EQ(outcome.exitCode, 2) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("\tat "), std::string::npos) << "a stack trace\n"
                                                               << outcome.output;
    expectCleanJni(outcome);
  }
}

// A run that went well but could not write all of an output it was asked
// for has not done its job: exit 3 and which output, with the system's reason.
TEST_F(LauncherRunTest, AnOutputNotWrittenInFullExitsThree) {
  const std::string run = "--no-sound --headless --null-renderer --frames 5 --data-dir d ";
  const struct {
    std::string arguments;
    const char* wrapper;
    const char* message;
  } cases[] = {
      {run + "--log /dev/full", "", "the log /dev/full was not written in full: No space left"},
      {run + "--soak-samples /dev/full", "",
       "the soak samples /dev/full were not written in full: No space left"},
      {run + "--frame-times /dev/full", "",
       "the frame times /dev/full were not written in full: No space left"},
      {run + "--progress", "sh -c 'exec \"$@\" >/dev/full' sh",
       "the saved progress was not printed in full: No space left"},
  };
  for (const auto& c : cases) {
    const Outcome outcome =
        launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", c.arguments, c.wrapper);
    EXPECT_EQ(outcome.exitCode, 3) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  }
}

std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The game's log lines go to its log file; the terminal gets them only with
// --verbose, and the warnings always.
TEST_F(LauncherRunTest, TerminalHoldsNoLogLineOfTheGameUnlessVerbose) {
  const std::string environment = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";
  const std::string run = "--headless --frames 30 --size 480x320";
  const fs::path logFile = scratch_ / "data" / "tarmaquest" / "tarmaquest.log";

  const Outcome quiet = launch(environment, run);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  const std::vector<std::string> quietLines = readLines(logFile);
  ASSERT_FALSE(quietLines.empty());
  for (const std::string& line : quietLines)
    EXPECT_EQ(quiet.output.find(line), std::string::npos) << line << "\n" << quiet.output;

  const Outcome verbose = launch(environment, run + " --verbose");
  ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
  const std::vector<std::string> verboseLines = readLines(logFile);
  ASSERT_FALSE(verboseLines.empty());
  for (const std::string& line : verboseLines)
    EXPECT_NE(verbose.output.find(line), std::string::npos) << line << "\n" << verbose.output;
  // The run before is kept beside it.
  EXPECT_EQ(readLines(logFile.parent_path() / "tarmaquest.previous.log"), quietLines);

  // No sound: one line says so, and nothing the sound libraries print.
  const Outcome silent =
      launch(environment + " SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/nonexistent", run);
  ASSERT_EQ(silent.exitCode, 0) << silent.output;
  EXPECT_EQ(silent.output,
            "Audio: no sound server or device answered (tried alsa); the game plays silently\n");
}

TEST_F(LauncherRunTest, HelpListsTheLauncherAndTheGameOptions) {
  const Outcome outcome = launch("-u DISPLAY -u WAYLAND_DISPLAY", "--help");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  for (const char* option : {"--no-video", "--video-skip", "--library FILE", "--headless",
                             "--frames N", "--screenshot FILE", "--size WxH", "--assets DIR"}) {
    EXPECT_NE(outcome.output.find(option), std::string::npos) << option << "\n" << outcome.output;
  }
  EXPECT_FALSE(fs::exists(scratch_ / "data")) << "help ran the game";
}

}  // namespace
