// The desktop launcher end to end: a real virtual machine loads the game's
// library and runs the application, offscreen on Mesa's software renderer.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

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
  Outcome launch(const std::string& environment, const std::string& arguments) const {
    const std::string command = "cd '" + scratch_.string() + "' && env " + environment +
                                " LP_NUM_THREADS=2 XDG_DATA_HOME='" + (scratch_ / "data").string() +
                                "' " LAUNCH_ENVIRONMENT " '" JAVA_EXECUTABLE
                                "' -Xcheck:jni -jar '" LAUNCHER_JAR "' " +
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
  // The folder does not exist yet: the run must not write elsewhere instead.
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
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
  };
  for (const Case& c : cases) {
    const Outcome outcome = launch(c.environment, c.arguments);
    EXPECT_EQ(outcome.exitCode, 2) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    expectCleanJni(outcome);
  }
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
