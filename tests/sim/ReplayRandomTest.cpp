/*
 * Draws numbers through a RecordingRandom, writes them to a file and replays them with a
 * FileRandom, which must give the same sequence. A second test writes raw bytes to pin down the
 * byte order and the errors for a bad length and an absent file.
 */
#include "ReplayRandom.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ReplayRandomTest, RecordedNumbersReadBackInOrderThenRunOut) {
  const auto path = (std::filesystem::temp_directory_path() /
                     ("replay_random_test-" + std::to_string(::getpid()) + ".bin"))
                        .string();
  engine::SeededRandom seeded(9);
  RecordingRandom recording(seeded);
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(recording.next());
  EXPECT_EQ(recording.numbers(), drawn);
  std::string error;
  ASSERT_TRUE(writeRandomFile(path, recording.numbers(), error)) << error;
  // Five numbers of four bytes each, with no header.
  EXPECT_EQ(std::filesystem::file_size(path), 20u);

  auto numbers = readRandomFile(path, error);
  ASSERT_TRUE(numbers) << error;
  FileRandom replay(std::move(*numbers));
  for (const std::uint32_t number : drawn) EXPECT_EQ(replay.next(), number);
  EXPECT_FALSE(replay.exhausted());
  // Reading the fifth number does not yet exhaust the replay; asking for a sixth does. That
  // request yields 0 and is not counted in used().
  EXPECT_EQ(replay.next(), 0u);
  EXPECT_TRUE(replay.exhausted());
  EXPECT_EQ(replay.used(), 5u);
  std::filesystem::remove(path);
}

TEST(ReplayRandomTest, LittleEndianAndWholeNumbersOnly) {
  const auto path = (std::filesystem::temp_directory_path() / "replay_random_bytes.bin").string();
  std::ofstream(path, std::ios::binary) << std::string("\x01\x02\x03\x04\x05", 5);
  std::string error;
  EXPECT_FALSE(readRandomFile(path, error));
  EXPECT_NE(error.find("not a whole number of 32-bit numbers"), std::string::npos);

  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string("\x01\x02\x03\x04", 4);
  // The lowest byte comes first, so the bytes 01 02 03 04 read as 0x04030201.
  const auto numbers = readRandomFile(path, error);
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->front(), 0x04030201u);
  std::filesystem::remove(path);
  EXPECT_FALSE(readRandomFile(path, error));
  EXPECT_NE(error.find("cannot read random file"), std::string::npos);
}

}  // namespace
