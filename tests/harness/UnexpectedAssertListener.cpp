// Fails every test in which an "Assert failed" line is logged that the test did
// not capture. An assertion log never stops the program, so without this a
// programming error reached by a test would pass unseen. Tests that expect one
// hold an engine::LogCapture, which takes the line before it gets here.

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"

namespace {

class UnexpectedAssertListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::setLogSink([](engine::LogLevel level, std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
      if (level == engine::LogLevel::Assert) {
        ADD_FAILURE() << "unexpected assertion log (capture the log if the test expects it): "
                      << line;
      }
    });
  }
  void OnTestEnd(const ::testing::TestInfo&) override { engine::setLogSink({}); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedAssertListener);
  return true;
}();

}  // namespace
