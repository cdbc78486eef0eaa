// Scripted runs of the whole game end to end: the launcher that ./run starts, a
// real virtual machine, the game's library on Mesa's software renderer, driven
// by a script on the virtual clock; checked through the saved progress
// (--progress), the log (--log), the host's files in the data directory and
// screenshots.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/AssetNames.h"
#include "ImageCompare.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;       // stdout and stderr together
  nlohmann::json progress;  // the last line of stdout
  std::vector<std::string> log;
};

class ScriptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() /
               ("scripted-" + std::to_string(::getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    if (!HasFailure() && !std::getenv("TARMAQUEST_KEEP_SCRIPTED_RUNS")) fs::remove_all(scratch_);
  }

  fs::path path(const std::string& name) const { return scratch_ / name; }

  // Runs `script` (one JSON object a line) with the data directory `data`
  // under the scratch folder; `extra` are more options.
  Outcome play(const std::string& script, const std::string& data, const std::string& extra = "") {
    const fs::path scriptFile = path(data + ".jsonl");
    std::ofstream(scriptFile) << script;
    const fs::path logFile = path(data + ".log");
    const fs::path stdoutFile = path(data + ".out");
    const std::string command =
        "cd '" + scratch_.string() +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
        "LP_NUM_THREADS=2 " LAUNCH_ENVIRONMENT " '" JAVA_EXECUTABLE
        "' -Xcheck:jni -jar '" LAUNCHER_JAR "' --headless --size 480x320 --seed 1 --script '" +
        scriptFile.string() + "' --data-dir '" + path(data).string() + "' --log '" +
        logFile.string() + "' --progress " + extra + " > '" + stdoutFile.string() + "' 2>&1";
    Outcome result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = read(stdoutFile);
    const auto lastLine = result.output.find_last_of('\n', result.output.size() - 2);
    const std::string last = result.output.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    result.progress = nlohmann::json::parse(last, nullptr, false);
    std::istringstream lines(read(logFile));
    for (std::string line; std::getline(lines, line);) result.log.push_back(line);
    return result;
  }

  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The seconds of the first log line holding `fragment`, or -1.
  static double loggedAt(const Outcome& run, const std::string& fragment) {
    for (const std::string& line : run.log)
      if (line.find(fragment) != std::string::npos) return std::stod(line);
    return -1;
  }

  // How many log lines hold `fragment`.
  static int logged(const Outcome& run, const std::string& fragment) {
    int count = 0;
    for (const std::string& line : run.log) count += line.find(fragment) != std::string::npos;
    return count;
  }

  static int occurrences(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
      ++count;
    return count;
  }

  // Whether the screenshot has a pixel of the colour `matches` says within the
  // box around (x, y), in picture pixels from the top left.
  template <typename Match>
  static bool hasColourNear(const fs::path& file, int x, int y, Match matches) {
    const auto picture = imgdiff::loadPicture(file.string());
    if (!picture) return false;
    for (int py = y - 6; py <= y + 6; ++py) {
      for (int px = x - 15; px <= x + 15; ++px) {
        if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) continue;
        const std::uint8_t* p =
            &picture->rgba[(static_cast<std::size_t>(py) * picture->width + px) * 4];
        if (matches(p[0], p[1], p[2])) return true;
      }
    }
    return false;
  }

  fs::path scratch_;
};

// The result screen's video button and the title's (and pause overlay's)
// start mark, where they stand on a 480 x 320 picture.
bool videoRed(int r, int g, int b) {
  return r > 170 && g < 120 && b < 120;
}
bool startOrange(int r, int g, int b) {
  return r > 200 && g > 90 && g < 190 && b < 90;
}
constexpr int kVideoButtonX = 420, kVideoButtonY = 228;
constexpr int kStartMarkX = 393, kStartMarkY = 282;

// Design points (origin bottom left) of what the scripts touch.
constexpr const char* kTapVideo = "[420, 92]";
constexpr const char* kTapRetry = "[400, 27]";

std::string line(double at, const std::string& verb) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", at);
  return std::string("{\"at\": ") + seconds + ", " + verb + "}\n";
}

std::string shot(double at, const std::string& file) {
  return line(at, "\"screenshot\": \"" + file + "\"");
}

// A visit from the title through a crash to the result screen and back to the
// title by retry: one play booked, the best score kept by the game and by the
// host's leaderboard, the best run's screenshot saved, the start tracked once.
TEST_F(ScriptedRunTest, TitleStartCrashResultRetry) {
  const Outcome run =
      play(shot(2, "title.png") + line(2.2, "\"key\": \"Space\"") + shot(10.5, "result.png") +
               line(10.6, "\"tap\": " + std::string(kTapRetry)) + shot(13, "again.png") +
               line(13.1, "\"quit\": true"),
           "data");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.progress.is_object()) << run.output;
  EXPECT_EQ(logged(run, "killed by"), 1) << run.output;
  const double crash = loggedAt(run, "killed by");
  EXPECT_GT(crash, 2.2);
  EXPECT_LT(crash, 9.5) << "the result screen is expected by 10.5 s";
  EXPECT_EQ(run.progress["Tarmaquest_GameTrials"], 1);
  const int best = run.progress["Tarmaquest_BestScore"];
  EXPECT_GT(best, 0);
  EXPECT_EQ(loggedAt(run, "score : " + std::to_string(best)), crash) << "reported at the crash";

  EXPECT_TRUE(fs::exists(path(std::string("data/") + AssetNames::kBestScreenshot)));
  EXPECT_EQ(read(path("data/leaderboard.txt")), "1 " + std::to_string(best) + "\n");
  EXPECT_EQ(occurrences(read(path("data/tracking.jsonl")), "\"event\":\"start\""), 1)
      << "a retry is a returning visit";

  // The title's start mark, gone on the result screen, is back after the retry.
  EXPECT_TRUE(hasColourNear(path("title.png"), kStartMarkX, kStartMarkY, startOrange));
  EXPECT_FALSE(hasColourNear(path("result.png"), kStartMarkX, kStartMarkY, startOrange));
  EXPECT_TRUE(hasColourNear(path("again.png"), kStartMarkX, kStartMarkY, startOrange));
}

// The one continue of a visit: the video plays on the run's clock, the
// count-down resumes the same run, and its crash gives a result screen
// without the offer; the continued run counts as the same play.
TEST_F(ScriptedRunTest, ContinueByVideoThenCrashWithoutTheOffer) {
  const std::string tapVideo = std::string("\"tap\": ") + kTapVideo;
  const Outcome run =
      play(line(2.2, "\"key\": \"Space\"") + shot(10.4, "offer.png") + line(10.5, tapVideo) +
               shot(12.5, "countdown.png") + shot(24, "second.png") + line(24.1, tapVideo) +
               line(26, "\"quit\": true"),
           "data", "--video-seconds 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.progress.is_object()) << run.output;
  EXPECT_EQ(logged(run, "video: playing for 1000 ms"), 1) << run.output;
  const double watched = loggedAt(run, "didVideoAdShowFinish");
  EXPECT_NEAR(watched, 11.5, 0.05) << "a 1 s video from 10.5 s";
  ASSERT_EQ(logged(run, "killed by"), 2) << run.output;
  double second = -1;
  for (const std::string& entry : run.log)
    if (entry.find("killed by") != std::string::npos) second = std::stod(entry);
  EXPECT_GT(second, watched + 3) << "the run drives on only after the 3 s count-down";
  EXPECT_LT(second, 23) << "the second result screen is expected by 24 s";
  EXPECT_EQ(run.progress["Tarmaquest_GameTrials"], 1);
  EXPECT_TRUE(hasColourNear(path("offer.png"), kVideoButtonX, kVideoButtonY, videoRed));
  EXPECT_FALSE(hasColourNear(path("second.png"), kVideoButtonX, kVideoButtonY, videoRed));
  EXPECT_TRUE(fs::exists(path("countdown.png")));
}

// The host's stand-in video has no picture: the game's card fills the window
// while it plays, and its close button ends it early, unrewarded, so the
// result screen and its offer come back.
TEST_F(ScriptedRunTest, TheStandInVideosCardFillsTheWindowUntilItsCloseButton) {
  const std::string tapVideo = std::string("\"tap\": ") + kTapVideo;
  const Outcome run = play(line(2.2, "\"key\": \"Space\"") + line(10.5, tapVideo) +
                               shot(11.5, "card.png") + line(12, "\"tap\": [450, 298]") +
                               shot(12.5, "after.png") + line(13, "\"quit\": true"),
                           "data", "--video-seconds 3 --language en");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(logged(run, "video: playing for 3000 ms"), 1) << run.output;
  EXPECT_EQ(logged(run, "video: closed before its end"), 1) << run.output;
  EXPECT_EQ(logged(run, "didVideoAdShowFinish"), 0) << "closed early: no reward";
  const auto card = imgdiff::loadPicture(path("card.png").string());
  ASSERT_TRUE(card);
  for (const auto& [x, y] : {std::pair{10, 160}, std::pair{470, 310}, std::pair{240, 5}}) {
    const std::uint8_t* p = &card->rgba[(static_cast<std::size_t>(y) * card->width + x) * 4];
    EXPECT_TRUE(p[0] < 40 && p[1] < 45 && p[2] > 40 && p[2] < 70)
        << "the card's colour at " << x << ", " << y;
  }
  EXPECT_FALSE(hasColourNear(path("card.png"), kVideoButtonX, kVideoButtonY, videoRed));
  EXPECT_TRUE(hasColourNear(path("after.png"), kVideoButtonX, kVideoButtonY, videoRed))
      << "the offer is back after the close";
}

// A pause by the button's key and a trip to the background both stop the run
// where it stands (the pause overlay is there on coming back) and the
// count-down resumes it: the run ends exactly as one never interrupted, only
// later.
TEST_F(ScriptedRunTest, PauseAndBackgroundStopTheRunWithoutChangingIt) {
  const std::string start = line(2.2, "\"key\": \"Space\"");
  const Outcome plain = play(start + line(11, "\"quit\": true"), "plain");
  const Outcome broken = play(start + line(4, "\"key\": \"P\"") + shot(4.5, "paused.png") +
                                  line(5, "\"key\": \"P\"") + line(9, "\"background\": true") +
                                  line(10, "\"foreground\": true") + shot(10.5, "back.png") +
                                  line(11, "\"key\": \"Escape\"") + line(20, "\"quit\": true"),
                              "broken");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  ASSERT_EQ(broken.exitCode, 0) << broken.output;
  ASSERT_EQ(logged(plain, "killed by"), 1) << plain.output;
  ASSERT_EQ(logged(broken, "killed by"), 1) << broken.output;
  EXPECT_EQ(broken.progress["Tarmaquest_BestScore"], plain.progress["Tarmaquest_BestScore"]);
  EXPECT_GT(loggedAt(broken, "killed by"), 9) << "no crash while paused or in the background";
  // Paused from 4 s (after the button's 0.175 s press) to 8 s, from 9 s to 14 s.
  const double later = loggedAt(broken, "killed by") - loggedAt(plain, "killed by");
  EXPECT_GT(later, 8.5);
  EXPECT_LT(later, 9.1);
  for (const char* picture : {"paused.png", "back.png"}) {
    EXPECT_TRUE(hasColourNear(path(picture), kStartMarkX, kStartMarkY, startOrange))
        << picture << " shows the pause overlay's resume button";
  }
}

// The autopilot steers through the controllers from the start, and a script
// line hands them back: the run then ends at the next row of traffic.
TEST_F(ScriptedRunTest, TheAutopilotDrivesUntilTheScriptTakesTheControllersBack) {
  const Outcome run = play(line(2.2, "\"key\": \"Space\"") + shot(12, "steering.png") +
                               line(12, "\"autopilot\": false") + line(22, "\"quit\": true"),
                           "data", "--autopilot");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(logged(run, "killed by"), 1) << run.output;
  EXPECT_GT(loggedAt(run, "killed by"), 12) << "a crash while the autopilot steered";
  EXPECT_GT(run.progress["Tarmaquest_BestScore"].get<int>(), 100);
}

// Keys alone, no tap: Return presses GO! (where the highlight starts), each
// result screen's retry is pressed by Return and then by R, and the second
// run is booked as a play of its own.
TEST_F(ScriptedRunTest, KeysAloneRetryByReturnAndByR) {
  const Outcome run = play(line(2.2, "\"key\": \"Return\"") + line(11, "\"key\": \"Return\"") +
                               line(13.5, "\"key\": \"Return\"") + line(23, "\"key\": \"R\"") +
                               shot(25.5, "third.png") + line(25.6, "\"quit\": true"),
                           "data");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.progress.is_object()) << run.output;
  EXPECT_EQ(logged(run, "killed by"), 2) << run.output;
  EXPECT_EQ(logged(run, "GameScene: retry"), 2) << run.output;
  EXPECT_EQ(run.progress["Tarmaquest_GameTrials"], 2);
  EXPECT_NEAR(loggedAt(run, "GameScene: retry"), 11, 0.02) << "the first retry came by Return";
  EXPECT_TRUE(hasColourNear(path("third.png"), kStartMarkX, kStartMarkY, startOrange))
      << "R led to a third title";
}

// Paused by P, the run stays paused through every steering input (none of
// them presses the resume button beneath the right controller's point) and
// Space resumes it through the count-down; it then ends as the same run
// never paused, 4.8 s later (paused from P's 0.175 s press at 4.175 s to
// Space at 6 s, then 3 s of count-down).
TEST_F(ScriptedRunTest, PausedByPRightDoesNotResumeAndSpaceDoes) {
  const std::string start = line(2.2, "\"key\": \"Return\"");
  const Outcome plain = play(start + line(11, "\"quit\": true"), "plain");
  const Outcome paused =
      play(start + line(4, "\"key\": \"P\"") + line(4.5, "\"keyDown\": \"Right\"") +
               line(4.8, "\"keyUp\": \"Right\"") + line(5, "\"key\": \"D\"") +
               line(5.2, "\"key\": \"Pad Right\"") + line(5.4, "\"key\": \"Pad Stick Right\"") +
               shot(5.8, "paused.png") + line(6, "\"key\": \"Space\"") + line(17, "\"quit\": true"),
           "paused");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  ASSERT_EQ(paused.exitCode, 0) << paused.output;
  ASSERT_EQ(logged(plain, "killed by"), 1) << plain.output;
  ASSERT_EQ(logged(paused, "killed by"), 1) << paused.output;
  EXPECT_EQ(paused.progress["Tarmaquest_BestScore"], plain.progress["Tarmaquest_BestScore"]);
  const double later = loggedAt(paused, "killed by") - loggedAt(plain, "killed by");
  EXPECT_GT(later, 4.5);
  EXPECT_LT(later, 5.1);
  EXPECT_TRUE(hasColourNear(path("paused.png"), kStartMarkX, kStartMarkY, startOrange))
      << "the pause overlay's resume button is still up";
}

}  // namespace
