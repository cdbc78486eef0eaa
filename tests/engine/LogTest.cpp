/*
 * These tests put a capture or a router in place, log through the free functions and assertion
 * macros, and then compare the lines that arrived. The newest capture or router takes the lines
 * until its scope ends, after which the one before it receives them again, so where each object is
 * declared decides what it sees. The log file is tested on its own, by writing to it directly and
 * reading it back from disk.
 */
#include "engine/base/Log.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/LogRouter.h"

namespace {

TEST(Log, DebugLinesAreFormattedAndCaptured) {
  engine::LogCapture capture;
  engine::log("car interval mode : %d", 2);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], "car interval mode : 2");
  EXPECT_TRUE(capture.lines(engine::LogLevel::Assert).empty());
}

TEST(Log, AssertionNamesMessageFileFunctionAndLineAndGoesOn) {
  engine::LogCapture capture;
  // The assertion must stay on the very next line: anything put in between makes the expected
  // number wrong. That the code below it runs at all shows that a failed assertion does not stop
  // the program.
  const int line = __LINE__ + 1;
  ENGINE_ASSERT(1 + 1 == 3, "model %s is not found !!", "signpole");
  const auto asserts = capture.lines(engine::LogLevel::Assert);
  ASSERT_EQ(asserts.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // line begins with this text.
  EXPECT_EQ(asserts[0].rfind("Assert failed: model signpole is not found !!", 0), 0u) << asserts[0];
  EXPECT_NE(asserts[0].find("tests/engine/LogTest.cpp"), std::string::npos) << asserts[0];
  EXPECT_NE(asserts[0].find("TestBody"), std::string::npos) << asserts[0];
  EXPECT_NE(asserts[0].find("line " + std::to_string(line)), std::string::npos) << asserts[0];
}

TEST(Log, PassingAssertionLogsNothingAndCapturesNest) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    // Had this passing assertion logged anything, inner would hold two lines instead of one.
    ENGINE_ASSERT(true, "never");
    engine::log("inner only");
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  engine::log("outer again");
  ASSERT_EQ(outer.lines().size(), 1u);
  EXPECT_EQ(outer.lines()[0], "outer again");
}

int halfOf(int even) {
  ENGINE_CHECK_OR_RETURN(even % 2 == 0, -1, "halfOf needs an even number, not %d", even);
  return even / 2;
}

// A void function has no fallback to hand back, hence the second macro; its early return is what
// keeps an odd number out of the vector.
void appendHalf(int even, std::vector<int>& out) {
  ENGINE_CHECK_OR_RETURN_VOID(even % 2 == 0, "appendHalf needs an even number, not %d", even);
  out.push_back(even / 2);
}

// A failed check logs the assertion in the caller's place and returns the
// fallback; a passing one logs nothing and lets the function go on.
TEST(Log, FailSoftChecksLogThenReturnTheirFallback) {
  engine::LogCapture capture;
  EXPECT_EQ(halfOf(8), 4);
  std::vector<int> halves;
  appendHalf(6, halves);
  EXPECT_TRUE(capture.lines().empty());

  EXPECT_EQ(halfOf(7), -1);
  appendHalf(5, halves);
  // Only the 6 got through, as 3; the check returned before 5 could be halved and appended.
  EXPECT_EQ(halves, std::vector<int>{3});
  const auto asserts = capture.lines(engine::LogLevel::Assert);
  ASSERT_EQ(asserts.size(), 2u);
  EXPECT_EQ(asserts[0].rfind("Assert failed: halfOf needs an even number, not 7", 0), 0u);
  EXPECT_EQ(asserts[1].rfind("Assert failed: appendHalf needs an even number, not 5", 0), 0u);
}

// The test suites' listener: an assertion nobody captured fails the test it
// happens in, one the test captured does not; debug lines never do.
TEST(Log, AnUncapturedAssertionFailsTheTestACapturedOneDoesNot) {
  // This must run before the capture below exists, since a captured assertion fails nothing. The
  // macro expects exactly one non-fatal failure containing the text and keeps it from counting
  // against this test.
  EXPECT_NONFATAL_FAILURE(ENGINE_ASSERT_FAILED("lane %d has no slot", 3),
                          "Assert failed: lane 3 has no slot");
  engine::log("a debug line is no failure");
  engine::LogCapture capture;
  ENGINE_ASSERT_FAILED("expected by this test");
  EXPECT_TRUE(capture.contains("Assert failed: expected by this test"));
}

TEST(Log, OverlongLinesAreCutNotOverrun) {
  engine::LogCapture capture;
  const std::string huge(10000, 'x');
  engine::log("%s", huge.c_str());
  ASSERT_EQ(capture.lines().size(), 1u);
  // Of the 10000 characters 4095 are kept, and the rest is dropped rather than carried over into a
  // second line.
  EXPECT_EQ(capture.lines()[0].size(), 4095u);
}

}  // namespace

namespace {

TEST(LogRouter, EachDestinationTakesItsLevelAndAboveAndTheOldSinkComesBack) {
  engine::LogCapture outer;
  std::vector<std::string> terminal;
  std::vector<std::string> file;
  {
    engine::LogRouter router;
    // Of the three messages below, this destination gets the warning and the assertion, while the
    // Debug one gets all three. The lambdas copy each line into a string because a string_view
    // owns no text.
    router.addDestination(
        engine::LogLevel::Warning,
        [&terminal](engine::LogLevel, std::string_view line) { terminal.emplace_back(line); });
    router.addDestination(
        engine::LogLevel::Debug,
        [&file](engine::LogLevel, std::string_view line) { file.emplace_back(line); });
    engine::log("car interval mode : %d", 2);
    engine::logWarning("Audio: %s not found", "SE_Horn.mp3");
    ENGINE_ASSERT_FAILED("unknown kind %d", 7);
  }
  engine::log("after");
  ASSERT_EQ(terminal.size(), 2u);
  EXPECT_EQ(terminal[0], "Audio: SE_Horn.mp3 not found");
  EXPECT_EQ(terminal[1].rfind("Assert failed: unknown kind 7", 0), 0u) << terminal[1];
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0], "car interval mode : 2");
  // The router stands in for the outer capture instead of adding to it, so nothing logged inside
  // the block shows up here.
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"after"});
}

TEST(LogFile, KeepsEveryLineOnDiskAsItIsLogged) {
  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const std::string path = testing::TempDir() + "log-" + std::to_string(::getpid()) + ".txt";
  auto file = engine::LogFile::create(path);
  ASSERT_TRUE(file);
  file->write("first");
  file->write("second");
  // Read while the file is still open: a crash right now would lose nothing.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "first\nsecond\n");
  file.reset();
  std::remove(path.c_str());
  EXPECT_FALSE(engine::LogFile::create("/nonexistent-folder/x.log"));
}

}  // namespace
