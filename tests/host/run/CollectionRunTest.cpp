// The collection screens reached the way a player reaches them, in scripted
// headless runs of the whole game through the desktop launcher: what the
// screens store in the saved progress and report to the host's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "LaunchSupport.h"
#include "engine/storage/SettingsStore.h"

namespace {
namespace fs = std::filesystem;

// Buttons in design units of a 480 x 320 window: the title's character select
// and the result screen's reward button after a mission.
constexpr const char* kSelectButton = "[30, 85]";
constexpr const char* kRewardButton = "[400, 22]";

class CollectionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() /
               ("collection-" + std::to_string(::getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(scratch_);
    fs::create_directories(data());
  }
  void TearDown() override {
    if (!HasFailure() && !std::getenv("TARMAQUEST_KEEP_SCRIPTED_RUNS")) fs::remove_all(scratch_);
  }

  fs::path data() const { return scratch_ / "data"; }

  // A headless run of `lines` as its script; the saved progress comes on the last line.
  Outcome play(const std::vector<std::string>& lines, const std::string& options = "") const {
    std::ofstream((scratch_ / "run.jsonl").string()) << join(lines);
    return runCommand("cd '" + scratch_.string() +
                      "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                      "LP_NUM_THREADS=2 " LAUNCH_ENVIRONMENT " '" JAVA_EXECUTABLE
                      "' -jar '" LAUNCHER_JAR
                      "' --headless --size 480x320 --seed 1 --script run.jsonl "
                      "--data-dir data --log run.log --progress " +
                      options + " 2>&1");
  }

  static std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }

  // The mean colour over the select button's face (design units of a 480 x 320
  // capture, which are its pixels).
  static std::array<double, 3> buttonColour(const imgdiff::Picture& picture) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = 70; y <= 90; ++y) {
      for (int x = 180; x <= 300; ++x) {
        const std::size_t i = (static_cast<std::size_t>(picture.height - 1 - y) *
                                   static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        for (std::size_t c = 0; c < 3; ++c) sum[c] += picture.rgba[i + c];
        ++count;
      }
    }
    for (double& channel : sum) channel /= count;
    return sum;
  }

  static std::string readFile(const fs::path& file) {
    std::ifstream in(file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path scratch_;
};

std::string lastLine(const std::string& output) {
  std::istringstream in(output);
  std::string line;
  std::string last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

TEST_F(CollectionRunTest, TitleToSelectPagesOntoLockedAndUnlockedCharactersAndRunsTheChosenOne) {
  {
    // A player who has done the first mission.
    engine::SettingsStore store((data() / "settings.sqlite").string());
    store.setBool("Tarmaquest_PlayerUnlocked_2", true);
    store.setInt("Tarmaquest_MissionDone", 1);
  }
  const Outcome outcome = play({
      std::string(R"({"at": 4.0, "tap": )") + kSelectButton + "}",
      R"({"at": 5.0, "key": "Right"})",
      R"({"at": 5.6, "key": "Right"})",
      R"({"at": 6.2, "screenshot": "locked.png"})",
      // Nothing to press on a locked character.
      R"({"at": 6.3, "key": "Return"})",
      R"({"at": 6.6, "key": "Left"})",
      R"({"at": 7.2, "screenshot": "unlocked.png"})",
      R"({"at": 7.3, "key": "Return"})",
      // The fresh game scene's title; then a run that crashes without steering.
      R"({"at": 12.0, "key": "Space"})",
      R"({"at": 30.0, "quit": true})",
  });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const std::string progress = lastLine(outcome.output);
  EXPECT_NE(progress.find(R"("Tarmaquest_PlayerType":2)"), std::string::npos) << progress;
  EXPECT_NE(progress.find(R"("Tarmaquest_GameTrials":1)"), std::string::npos) << progress;

  // The select button is green on the unlocked character, the grey lock on the locked one.
  const auto locked = imgdiff::loadPicture((scratch_ / "locked.png").string());
  const auto unlocked = imgdiff::loadPicture((scratch_ / "unlocked.png").string());
  ASSERT_TRUE(locked && unlocked);
  const auto grey = buttonColour(*locked);
  const auto green = buttonColour(*unlocked);
  EXPECT_LT(grey[1] - grey[0], 15) << grey[0] << " " << grey[1] << " " << grey[2];
  EXPECT_GT(green[1] - green[0], 25) << green[0] << " " << green[1] << " " << green[2];
  EXPECT_NE(readFile(scratch_ / "run.log").find("score :"), std::string::npos)
      << "the chosen character never ran";
}

// The autopilot drives seed 1 past the first mission's 200 m; let go at 32 s,
// the vehicle runs into the traffic at 272 m (35.2 s) and the result screen
// offers the reward 1 s later (shared in Japanese, by --language). Should the
// rules of the run change, the times below move with the crash.
TEST_F(CollectionRunTest, AMissionLeadsToTheRewardWhichReportsSharesAndChoosesTheNewCharacter) {
  const Outcome outcome = play(
      {
          R"({"at": 4.0, "tap": [240, 160]})",
          R"({"at": 32.0, "autopilot": false})",
          std::string(R"({"at": 37.5, "tap": )") + kRewardButton + "}",
          R"({"at": 39.0, "screenshot": "box.png"})",
          R"({"at": 41.2, "screenshot": "flash.png"})",
          R"({"at": 42.5, "screenshot": "revealed.png"})",
          R"({"at": 42.7, "key": "S"})",
          R"({"at": 43.1, "key": "Return"})",
          R"({"at": 45.0, "quit": true})",
      },
      "--autopilot --language ja");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const std::string log = readFile(scratch_ / "run.log");
  const std::string progress = lastLine(outcome.output);
  ASSERT_NE(progress.find(R"("Tarmaquest_MissionDone":1)"), std::string::npos)
      << "the mission was not reached; the run's scores:\n"
      << log;
  EXPECT_NE(progress.find(R"("Tarmaquest_PlayerUnlocked_2":true)"), std::string::npos) << progress;
  // The reward's select chose the new character.
  EXPECT_NE(progress.find(R"("Tarmaquest_PlayerType":2)"), std::string::npos) << progress;
  EXPECT_NE(log.find("achievement : 2"), std::string::npos) << log;

  // The host's records: the achievement, the share text with the picture.
  EXPECT_NE(readFile(data() / "achievements.jsonl").find(R"("achievement":2)"), std::string::npos);
  EXPECT_TRUE(fs::exists(data() / "screenshot_reward.jpg"));
  std::vector<fs::path> texts;
  std::vector<fs::path> pictures;
  if (fs::exists(data() / "share")) {
    for (const auto& entry : fs::directory_iterator(data() / "share"))
      (entry.path().extension() == ".txt" ? texts : pictures).push_back(entry.path());
  }
  ASSERT_EQ(texts.size(), 1u) << outcome.output;
  EXPECT_EQ(readFile(texts[0]),
            "ピザ屋さんゲット！！ Android アプリゲーム「タルマクエスト」 #タルマクエスト");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].extension(), ".jpg");

  // Under the flash the whole screen is near white; before and after it is not.
  const auto box = imgdiff::loadPicture((scratch_ / "box.png").string());
  const auto flash = imgdiff::loadPicture((scratch_ / "flash.png").string());
  const auto revealed = imgdiff::loadPicture((scratch_ / "revealed.png").string());
  ASSERT_TRUE(box && flash && revealed);
  EXPECT_GT(buttonColour(*flash)[0], 200);
  EXPECT_LT(buttonColour(*box)[0], 200);
  EXPECT_LT(buttonColour(*revealed)[0], 200);
}

// Keys alone, no tap: Down then Return on the title open the select screen,
// Right pages onto the locked second rider (Return refused there) and Left
// back, Return selects the unlocked first; Return starts the run, which the
// autopilot drives past the first mission; on the result screen Return
// presses REWARD! (where the highlight starts), and on the reward screen
// Return selects the new rider.
TEST_F(CollectionRunTest, KeysAloneSelectARiderThenReachTheRewardAndChooseTheNewOne) {
  const Outcome outcome = play(
      {
          R"({"at": 2.2, "key": "Down"})",
          R"({"at": 2.3, "key": "Return"})",
          R"({"at": 3.5, "key": "Right"})",
          R"({"at": 4.1, "key": "Return"})",
          R"({"at": 4.2, "screenshot": "locked.png"})",
          R"({"at": 4.3, "key": "Left"})",
          R"({"at": 4.9, "key": "Return"})",
          R"({"at": 7.2, "key": "Return"})",
          R"({"at": 35.2, "autopilot": false})",
          R"({"at": 41.0, "key": "Return"})",
          R"({"at": 46.5, "screenshot": "revealed.png"})",
          R"({"at": 46.6, "key": "Return"})",
          R"({"at": 48.0, "quit": true})",
      },
      "--autopilot");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const std::string log = readFile(scratch_ / "run.log");
  const std::string progress = lastLine(outcome.output);
  ASSERT_NE(progress.find(R"("Tarmaquest_MissionDone":1)"), std::string::npos)
      << "the mission was not reached; the run's log:\n"
      << log;
  EXPECT_NE(log.find("achievement : 2"), std::string::npos) << "the reward screen was not shown";
  EXPECT_NE(progress.find(R"("Tarmaquest_PlayerType":2)"), std::string::npos) << progress;
  EXPECT_NE(progress.find(R"("Tarmaquest_GameTrials":1)"), std::string::npos) << progress;
  const auto locked = imgdiff::loadPicture((scratch_ / "locked.png").string());
  ASSERT_TRUE(locked) << "the select screen stayed on the locked rider";
  const auto grey = buttonColour(*locked);
  EXPECT_LT(grey[1] - grey[0], 15) << grey[0] << " " << grey[1] << " " << grey[2];
}

// The game controller alone, through SDL's virtual controller (the path a
// real pad's events take): pad A starts the run, Start pauses it, the D-pad's
// right leaves the resume button alone and A resumes; after the crash A
// retries; on the new title Down and A open the select screen, right pages
// and B comes back; then a run the autopilot drives past the first mission,
// whose result screen's A opens the reward screen, where A selects the new
// rider.
TEST_F(CollectionRunTest, AGameControllerAloneTakesAVisitThroughEveryScreen) {
  const Outcome outcome = play({
      R"({"at": 2.2, "key": "Pad A"})",
      R"({"at": 3.0, "key": "Pad Start"})",
      R"({"at": 3.5, "key": "Pad Right"})",
      R"({"at": 3.7, "key": "Pad Stick Right"})",
      R"({"at": 6.0, "key": "Pad A"})",
      R"({"at": 17.0, "key": "Pad A"})",
      R"({"at": 19.5, "key": "Pad Down"})",
      R"({"at": 19.7, "key": "Pad A"})",
      R"({"at": 21.0, "key": "Pad Right"})",
      R"({"at": 21.7, "screenshot": "locked.png"})",
      R"({"at": 22.0, "key": "Pad B"})",
      R"({"at": 24.5, "key": "Pad A"})",
      R"({"at": 24.5, "autopilot": true})",
      R"({"at": 52.5, "autopilot": false})",
      R"({"at": 58.0, "key": "Pad A"})",
      R"({"at": 63.5, "key": "Pad A"})",
      R"({"at": 65.0, "quit": true})",
  });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const std::string log = readFile(scratch_ / "run.log");
  const std::string progress = lastLine(outcome.output);
  EXPECT_NE(log.find("GameScene: retry"), std::string::npos) << log;
  EXPECT_NE(progress.find(R"("Tarmaquest_GameTrials":2)"), std::string::npos) << progress;
  ASSERT_NE(progress.find(R"("Tarmaquest_MissionDone":1)"), std::string::npos)
      << "the mission was not reached; the run's log:\n"
      << log;
  EXPECT_NE(log.find("achievement : 2"), std::string::npos) << "the reward screen was not shown";
  EXPECT_NE(progress.find(R"("Tarmaquest_PlayerType":2)"), std::string::npos) << progress;
  // Paused from 3.175 s (after the button's bounce) to 6 s, then 3 s of
  // count-down: a run that crashes unsteered by 9.5 s crashes after 12.8 s; had
  // the D-pad or the stick resumed it at 3.5 s, it would have by 12.2 s.
  const std::size_t crash = log.find("GameScene: crash at");
  ASSERT_NE(crash, std::string::npos) << log;
  EXPECT_GT(std::stod(log.substr(log.rfind('\n', crash) + 1)), 12.8) << log;
  const auto locked = imgdiff::loadPicture((scratch_ / "locked.png").string());
  ASSERT_TRUE(locked);
  const auto grey = buttonColour(*locked);
  EXPECT_LT(grey[1] - grey[0], 15)
      << "the select screen on the locked rider: " << grey[0] << " " << grey[1] << " " << grey[2];
}

}  // namespace
