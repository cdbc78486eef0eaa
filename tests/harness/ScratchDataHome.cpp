// Points the per-user data folder of every test process at a scratch folder of
// its own, made before its tests run and removed after them, so no suite ever
// writes into the player's ~/.local/share and checkouts running their suites at
// once never meet. Child processes a test starts inherit it. Made in SetUp, not
// at load, so listing the tests (CTest's discovery) leaves nothing behind.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string makeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tq-data-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("test data folder: mkdtemp");
    std::abort();
  }
  return pattern;
}

class ScratchDataHome : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = makeScratchFolder();
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

const bool kInstalled = [] {
  ::testing::AddGlobalTestEnvironment(new ScratchDataHome);
  return true;
}();

}  // namespace
