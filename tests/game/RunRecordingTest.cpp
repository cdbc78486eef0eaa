#include "Game/Replay/RunRecording.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

RunRecording sample() {
  RunRecording recording;
  recording.playerType = 4;
  recording.score = 123;
  recording.crashStep = 4567;
  recording.stepSeconds = {1.0f / 90, 0.0125f, 1.0f / 90};
  recording.touches = {{0, 0, true}, {2, 0, false}, {2, 1, true}};
  recording.numbers = {0u, 1u, 0xFFFFFFFFu, 0x80000001u};
  return recording;
}

TEST(RunRecordingTest, ReadsBackExactlyWhatWasWritten) {
  std::string error;
  const auto back = decodeRunRecording(encodeRunRecording(sample()), error);
  ASSERT_TRUE(back) << error;
  const RunRecording expected = sample();
  EXPECT_EQ(back->playerType, expected.playerType);
  EXPECT_EQ(back->score, expected.score);
  EXPECT_EQ(back->crashStep, expected.crashStep);
  ASSERT_EQ(back->stepSeconds.size(), expected.stepSeconds.size());
  for (std::size_t i = 0; i < expected.stepSeconds.size(); ++i)
    EXPECT_EQ(back->stepSeconds[i], expected.stepSeconds[i]) << i;  // bit for bit
  ASSERT_EQ(back->touches.size(), expected.touches.size());
  for (std::size_t i = 0; i < expected.touches.size(); ++i) {
    EXPECT_EQ(back->touches[i].step, expected.touches[i].step);
    EXPECT_EQ(back->touches[i].controller, expected.touches[i].controller);
    EXPECT_EQ(back->touches[i].began, expected.touches[i].began);
  }
  EXPECT_EQ(back->numbers, expected.numbers);
}

// Rewrites the trailing checksum, so that a change inside is judged by the
// reader's other checks, not only by the checksum.
std::string resealed(std::string bytes) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i + 4 < bytes.size(); ++i)
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  for (int k = 0; k < 4; ++k) bytes[bytes.size() - 4 + k] = static_cast<char>(hash >> (8 * k));
  return bytes;
}

TEST(RunRecordingTest, RefusesDamagedForeignAndOtherVersionFiles) {
  const std::string good = encodeRunRecording(sample());
  std::string flipped = good;
  flipped[60] = static_cast<char>(flipped[60] ^ 0x10);
  std::string version = good;
  version[8] = 2;
  std::string hugeCount = good;
  std::memset(&hugeCount[28], 0xFF, 4);
  std::string badTouch = good;
  badTouch[40 + 12 + 4] = 9;  // the first touch's kind, after the header and three steps
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"another file", "PNG\r\n\x1a\n-and-more-bytes", "not a replay file"},
      {"a flipped byte", flipped, "checksum"},
      {"cut short", resealed(good.substr(0, good.size() - 8)), "cut short"},
      {"bytes left over", resealed(good + std::string(8, '\0')), "left over"},
      {"another version", version, "version 2"},
      {"a length beyond any run", resealed(hugeCount), "lengths are damaged"},
      {"a damaged touch", resealed(badTouch), "controller event"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeRunRecording(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
