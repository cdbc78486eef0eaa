#include "Game/Replay/RunRecording.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>

namespace {

RunRecording sample() {
  RunRecording recording;
  recording.playerType = 4;
  recording.score = 123;
  recording.crashSteps = {1234, 4567};
  recording.stepSeconds.assign(4568, 1.0f / 90);
  recording.stepSeconds[1] = 0.0125f;
  recording.touches = {{0, 0, true}, {2, 0, false}, {2, 1, true}};
  recording.continues = {
      {1500, RunContinue::Granted}, {1590, RunContinue::CountDown}, {1860, RunContinue::Resumed}};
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
  flipped[60] = static_cast<char>(flipped[60] ^ 0x10);
  std::string version = good;
  version[8] = 3;
  std::string hugeCount = good;
  std::memset(&hugeCount[28], 0xFF, 4);
  std::string badTouch = good;
  badTouch[40 + 4 * 4568 + 4] = 9;  // the first touch's kind, after the header and the steps
  std::string badContinue = good;
  badContinue[badContinue.size() - 4 - 24 + 4] = 7;  // the first continue's kind
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"the magic and a checksum alone", "TQREPLAY\x01\x02\x03\x04", "cut short"},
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

// Whole files with a good checksum whose run the game could not have
// driven: a character it does not have, steps no frame lasts (a replay of
// them once held a frame for ever), crashes outside the recorded steps.
TEST(RunRecordingTest, RefusesRunsTheGameCouldNotHaveDriven) {
  const auto with = [](auto change) {
    RunRecording recording = sample();
    change(recording);
    return encodeRunRecording(recording);
  };
  const auto stepOf = [&with](float seconds) {
    return with([seconds](RunRecording& r) { r.stepSeconds[7] = seconds; });
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"character 0", with([](RunRecording& r) { r.playerType = 0; }),
       "its character 0 is not one of 1 to 10"},
      {"character 11", with([](RunRecording& r) { r.playerType = 11; }),
       "its character 11 is not one of 1 to 10"},
      {"character -1", with([](RunRecording& r) { r.playerType = -1; }),
       "its character -1 is not one of 1 to 10"},
      {"a negative score", with([](RunRecording& r) { r.score = -5; }), "its score -5 is below 0"},
      {"a step of a second", stepOf(1), "step 7 lasts 1 s, not a step of the game"},
      {"a step of 1e9 s", stepOf(1e9f), "step 7 lasts 1e+09 s"},
      {"an endless step", stepOf(std::numeric_limits<float>::infinity()), "step 7 lasts inf s"},
      {"a step of no number", stepOf(std::numeric_limits<float>::quiet_NaN()), "step 7 lasts nan"},
      {"a step of no time", stepOf(0), "step 7 lasts 0 s"},
      {"a step back in time", stepOf(-0.01f), "step 7 lasts -0.01 s"},
      {"a crash after the last step", with([](RunRecording& r) { r.crashSteps.back() = 4568; }),
       "its crash steps are not in order within its 4568 steps"},
      {"crashes out of order", with([](RunRecording& r) {
         r.crashSteps = {4567, 1234};
       }),
       "crash steps are not in order"},
      {"one crash twice", with([](RunRecording& r) {
         r.crashSteps = {1234, 1234};
       }),
       "crash steps are not in order"},
      {"a touch after the run", with([](RunRecording& r) { r.touches.back().step = 4570; }),
       "its touches or continues are not in order"},
      {"touches out of order", with([](RunRecording& r) { r.touches.front().step = 3; }),
       "its touches or continues are not in order"},
      {"a continue out of order", with([](RunRecording& r) { r.continues[1].step = 1499; }),
       "its touches or continues are not in order"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeRunRecording(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  // The longest step a frame can make is still one.
  std::string error;
  EXPECT_TRUE(decodeRunRecording(stepOf(RunRecording::kMaxStepSeconds), error)) << error;
  EXPECT_TRUE(
      decodeRunRecording(with([](RunRecording& r) { r.touches.back().step = 4568; }), error))
      << "a touch after the last step, before the next: " << error;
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
  const auto crashed = decodeRunRecording(versionOne(1), error);
  ASSERT_TRUE(crashed) << error;
  EXPECT_EQ(crashed->playerType, 4);
  EXPECT_EQ(crashed->score, 123);
  EXPECT_EQ(crashed->crashSteps, std::vector<std::uint32_t>{1});
  EXPECT_TRUE(crashed->continues.empty());
  EXPECT_EQ(crashed->stepSeconds, (std::vector<float>{1.0f / 90, 0.0125f}));
  ASSERT_EQ(crashed->touches.size(), 1u);
  EXPECT_EQ(crashed->touches[0].step, 1u);
  EXPECT_EQ(crashed->touches[0].controller, 1);
  EXPECT_TRUE(crashed->touches[0].began);
  EXPECT_EQ(crashed->numbers, (std::vector<std::uint32_t>{7, 8, 9}));

  const auto uncrashed = decodeRunRecording(versionOne(-1), error);
  ASSERT_TRUE(uncrashed) << error;
  EXPECT_TRUE(uncrashed->crashSteps.empty());
  // Written again, it is a file of the current version.
  EXPECT_EQ(encodeRunRecording(*crashed)[8], static_cast<char>(RunRecording::kVersion));
}

// A replay is read whole: only from a regular file of a replay's size, so a
// device or a pipe named as one neither fills the memory nor waits for ever.
TEST(RunRecordingTest, IsReadOnlyFromARegularFileOfAReplaysSize) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("replay-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(writeRunRecording((dir / "good.replay").string(), sample(), error)) << error;
  ASSERT_EQ(::mkfifo((dir / "pipe.replay").c_str(), 0600), 0);
  // Sparse: as large as a file gets, without the disk.
  std::filesystem::resize_file(dir / "good.replay", std::uintmax_t{65} << 20);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {(dir / "missing.replay").string(), "cannot be read (No such file or directory)"},
      {dir.string(), "is a folder, not a file"},
      {(dir / "pipe.replay").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(dir / "good.replay").string(), "is larger than 64 MiB"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(readRunRecording(c.path, error)) << c.path;
    EXPECT_NE(error.find("the replay " + c.path + " " + c.message), std::string::npos) << error;
  }
  ASSERT_TRUE(writeRunRecording((dir / "good.replay").string(), sample(), error)) << error;
  EXPECT_TRUE(readRunRecording((dir / "good.replay").string(), error)) << error;

  // A link planted where the data folder keeps a replay is not read through;
  // a replay the player names may be a link.
  std::filesystem::create_symlink(dir / "good.replay", dir / "linked.replay");
  const std::string linked = (dir / "linked.replay").string();
  EXPECT_FALSE(readRunRecording(linked, error, engine::Links::Refuse));
  EXPECT_NE(error.find("the replay " + linked + " is a symbolic link"), std::string::npos) << error;
  EXPECT_TRUE(readRunRecording(linked, error, engine::Links::Follow)) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
