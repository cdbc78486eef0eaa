/*
 * Checks how leaderboard text becomes a map from board to best score plus a count of skipped
 * lines. The first test feeds text straight to parse and sends the result back through format; the
 * second has load read a real file larger than its read limit and looks at what it logs.
 */
#include "Common/LeaderboardFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace {
namespace fs = std::filesystem;

TEST(LeaderboardFile, EveryReadableLineCountsAndOnlyDamagedOnesAreSkipped) {
  struct Case {
    const char* text;
    std::map<int, int> best;
    int skipped;
  };
  // Blank lines are not counted as skipped, and a negative score is valid.
  const Case cases[] = {
      {"1 150\n2 300\n", {{1, 150}, {2, 300}}, 0},
      {"1 150\r\n\n  2\t300  \n", {{1, 150}, {2, 300}}, 0},
      // a bad byte of UTF-8, a torn line, words and stray fields cost their own line only
      {"1 150\n\xff\xfe 7\n2 300\n3 1x\n4\n5 6 7\n6 40", {{1, 150}, {2, 300}, {6, 40}}, 4},
      {"1 99999999999\n1 -5\n", {{1, -5}}, 1},   // beyond an int is damage
      {"1 150\n1 200\n1 120\n", {{1, 200}}, 0},  // a board named twice keeps its best
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const LeaderboardFile::Boards boards = LeaderboardFile::parse(c.text);
    EXPECT_EQ(boards.best, c.best);
    EXPECT_EQ(boards.skippedLines, c.skipped);
    EXPECT_EQ(LeaderboardFile::parse(LeaderboardFile::format(boards.best)).best, c.best);
  }
}

TEST(LeaderboardFile, AHugeFileKeepsTheLinesOfItsFirstPart) {
  const fs::path path =
      fs::temp_directory_path() / ("leaderboard-" + std::to_string(::getpid()) + ".txt");
  {
    // The inner block closes the stream, so everything is on disk before load opens the file.
    std::ofstream out(path, std::ios::binary);
    out << "1 150\n2 300\n";
    const std::string filler(1000, 'z');
    // Each round adds 1001 bytes, 1000 of filler and a newline, until twice the limit is passed;
    // the cut therefore falls inside the filler.
    for (std::size_t written = 0; written < 2 * LeaderboardFile::kReadLimit; written += 1001)
      out << filler << '\n';
    out << "3 999\n";  // beyond the cap
  }
  engine::LogCapture capture;
  const LeaderboardFile::Boards boards = LeaderboardFile::load(path.string());
  fs::remove(path);
  EXPECT_EQ(boards.best, (std::map<int, int>{{1, 150}, {2, 300}}));
  EXPECT_TRUE(capture.contains("only its first lines")) << testing::PrintToString(capture.lines());
  EXPECT_TRUE(capture.contains("damaged lines skipped"));
}

}  // namespace
