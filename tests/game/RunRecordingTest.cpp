/*
 * Checks the replay file format from both ends: a recording must survive encoding and decoding
 * unchanged, and damaged or foreign bytes must be refused with a fitting message. Damaged files
 * are made by changing single bytes of a good one at known offsets, so these tests depend on the
 * exact layout. First-version files are put together word by word and must still load. Most
 * altered files go through resealed, because a wrong checksum would otherwise be reported first.
 */
#include "Game/Replay/RunRecording.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The crash and continue steps lie far beyond the three recorded step lengths, and the round trip
// must still accept them. Two touches share step 2, so their order within a step has to survive
// too.
RunRecording sample() {
  RunRecording recording;
  recording.playerType = 4;
  recording.score = 123;
  recording.crashSteps = {1234, 4567};
  recording.stepSeconds = {1.0f / 90, 0.0125f, 1.0f / 90};
  recording.touches = {{0, 0, true}, {2, 0, false}, {2, 1, true}};
  recording.continues = {
      {1500, RunContinue::Granted}, {1590, RunContinue::CountDown}, {1860, RunContinue::Resumed}};
  // Covers both ends of the 32-bit range and a value with the top bit set, which would show a
  // signed or narrowed conversion.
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
  EXPECT_EQ(back->crashSteps, expected.crashSteps);
  // The sizes are asserted first because the loop indexes both lists.
  ASSERT_EQ(back->stepSeconds.size(), expected.stepSeconds.size());
  for (std::size_t i = 0; i < expected.stepSeconds.size(); ++i)
    EXPECT_EQ(back->stepSeconds[i], expected.stepSeconds[i]) << i;  // bit for bit
  ASSERT_EQ(back->touches.size(), expected.touches.size());
  for (std::size_t i = 0; i < expected.touches.size(); ++i) {
    EXPECT_EQ(back->touches[i].step, expected.touches[i].step);
    EXPECT_EQ(back->touches[i].controller, expected.touches[i].controller);
    EXPECT_EQ(back->touches[i].began, expected.touches[i].began);
  }
  ASSERT_EQ(back->continues.size(), expected.continues.size());
  for (std::size_t i = 0; i < expected.continues.size(); ++i) {
    EXPECT_EQ(back->continues[i].step, expected.continues[i].step);
    EXPECT_EQ(back->continues[i].what, expected.continues[i].what);
  }
  EXPECT_EQ(back->numbers, expected.numbers);
}

// Appends a word with its lowest byte first: 0x3C360B61 becomes 61 0B 36 3C.
void put32(std::string& out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(value >> (8 * k)));
}

// Rewrites the trailing checksum, so that a change inside is judged by the
// reader's other checks, not only by the checksum.
std::string resealed(std::string bytes) {
  // This is 32-bit FNV-1a over everything but the last four bytes, relying on unsigned
  // wrap-around. The input needs at least four bytes, since the hash is written over the last
  // four.
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i + 4 < bytes.size(); ++i)
    hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  for (int k = 0; k < 4; ++k) bytes[bytes.size() - 4 + k] = static_cast<char>(hash >> (8 * k));
  return bytes;
}

TEST(RunRecordingTest, RefusesDamagedForeignAndOtherVersionFiles) {
  const std::string good = encodeRunRecording(sample());
  std::string flipped = good;
  // Flips a single bit and is not resealed, so the checksum has to catch it.
  flipped[60] = static_cast<char>(flipped[60] ^ 0x10);
  std::string version = good;
  // The version word follows the eight-byte file mark, and byte 8 is its lowest byte.
  version[8] = 3;
  std::string hugeCount = good;
  // Turns one of the header's lengths into 0xFFFFFFFF, far more entries than the file could hold.
  std::memset(&hugeCount[28], 0xFF, 4);
  std::string badTouch = good;
  badTouch[40 + 12 + 4] = 9;  // the first touch's kind, after the header and three steps
  std::string badContinue = good;
  // Counted from the end: 4 bytes of checksum, then three continues of 8 bytes each, then 4 bytes
  // to skip the first one's step.
  badContinue[badContinue.size() - 4 - 24 + 4] = 7;  // the first continue's kind
  // Resealing writes over the last four bytes. The shortened file therefore loses its old checksum
  // and eight bytes of content, while the lengthened one has eight too many: the old checksum and
  // four zeros.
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
      {"another version", resealed(version), "version 3, this game reads versions 1 to 2"},
      {"a length beyond any run", resealed(hugeCount), "lengths are damaged"},
      {"a damaged touch", resealed(badTouch), "controller event"},
      {"a damaged continue", resealed(badContinue), "a continue in it is damaged"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeRunRecording(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

// The first version's files held a run up to its first crash: one crash step
// (-1 for none) in the header, neither a crash list nor continues.
std::string versionOne(std::int64_t crash) {
  std::string out = "TQREPLAY";
  for (std::uint32_t word : {1u, 4u, 123u}) put32(out, word);
  // The crash step takes 64 bits, low word first: 4567 is written as 4567 and 0, and -1 as two
  // words of all ones.
  put32(out, static_cast<std::uint32_t>(crash));
  put32(out, static_cast<std::uint32_t>(static_cast<std::uint64_t>(crash) >> 32));
  for (std::uint32_t word : {2u, 1u, 3u}) put32(out, word);  // steps, touches, numbers
  put32(out, 0x3C360B61u);                                   // 1/90 as a float
  put32(out, 0x3C4CCCCDu);                                   // 0.0125
  for (std::uint32_t word : {1u, 3u}) put32(out, word);      // before step 1, right pressed
  for (std::uint32_t word : {7u, 8u, 9u}) put32(out, word);
  // Room for the checksum; without it resealed would overwrite the last number, 9.
  out += std::string(4, '\0');
  return resealed(out);
}

TEST(RunRecordingTest, ReadsTheFirstVersionAsARunWithOneCrashAndNoContinue) {
  std::string error;
  const auto crashed = decodeRunRecording(versionOne(4567), error);
  ASSERT_TRUE(crashed) << error;
  EXPECT_EQ(crashed->playerType, 4);
  EXPECT_EQ(crashed->score, 123);
  EXPECT_EQ(crashed->crashSteps, std::vector<std::uint32_t>{4567});
  EXPECT_TRUE(crashed->continues.empty());
  EXPECT_EQ(crashed->stepSeconds, (std::vector<float>{1.0f / 90, 0.0125f}));
  ASSERT_EQ(crashed->touches.size(), 1u);
  EXPECT_EQ(crashed->touches[0].step, 1u);
  EXPECT_EQ(crashed->touches[0].controller, 1);
  EXPECT_TRUE(crashed->touches[0].began);
  EXPECT_EQ(crashed->numbers, (std::vector<std::uint32_t>{7, 8, 9}));

  // The -1 has to become an empty crash list, not a crash at step 4294967295.
  const auto uncrashed = decodeRunRecording(versionOne(-1), error);
  ASSERT_TRUE(uncrashed) << error;
  EXPECT_TRUE(uncrashed->crashSteps.empty());
  // Written again, it is a file of the current version.
  EXPECT_EQ(encodeRunRecording(*crashed)[8], static_cast<char>(RunRecording::kVersion));
}

}  // namespace
