/*
 * Checks that a recorded frame-time file is read into frame start times that repeat after its last
 * line, and that malformed files are refused with a reason.
 */
#include "engine/platform/sdl/FramePace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::sdl::FramePace;

// Each call overwrites the same file of this process, so a caller must finish with one before
// asking for the next.
std::string scratchFile(const std::string& text) {
  const auto path =
      std::filesystem::temp_directory_path() / ("pace-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << text;
  return path.string();
}

// The wall column gives each frame its length, in turn and again from the
// first after the last.
TEST(FramePace, FramesLastTheRecordedWallTimesInTurn) {
  const std::string path = scratchFile("1.5 10\n\n0.9 30.5\n2 20\n");
  std::string error;
  auto pace = FramePace::read(path, error);
  ASSERT_TRUE(pace) << error;
  // The second column holds milliseconds, and the blank line is skipped. Starts add up 10, 30.5
  // and 20, then begin again: 60.5 + 10 = 70.5, and 70.5 + 30.5 = 101.
  const double expected[] = {0, 0.010, 0.0405, 0.0605, 0.0705, 0.101};
  for (int frame = 0; frame < 6; ++frame)
    EXPECT_NEAR(pace->frameStart(frame), expected[frame], 1e-12) << frame;
  std::filesystem::remove(path);
}

TEST(FramePace, AFileThatIsNotFrameTimesIsRefusedNamingWhy) {
  struct Case {
    std::string text;
    std::string error;
  };
  // "0 0" is a well-formed line; that file is refused only because its times add up to nothing.
  const Case cases[] = {
      {"1 10\n1 x\n", "line 2 of "},
      {"1 10 3\n", "line 1 of "},
      {"1 -2\n", "line 1 of "},
      {"0 0\n\n", "holds no frame that took any time"},
  };
  for (const Case& c : cases) {
    const std::string path = scratchFile(c.text);
    std::string error;
    EXPECT_FALSE(FramePace::read(path, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    std::filesystem::remove(path);
  }
  std::string error;
  EXPECT_FALSE(FramePace::read("/nonexistent-folder/pace.txt", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
