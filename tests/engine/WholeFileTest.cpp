#include "engine/base/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

using engine::Links;

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("whole-file-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "file", std::ios::binary) << "0123456789";
    fs::create_symlink(dir_ / "file", dir_ / "link");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string at(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// A link is read only where the caller follows links; nothing but a regular
// file within the limit is read, and a FIFO answers at once.
TEST_F(WholeFileTest, ReadsOnlyRegularFilesWithinTheirLimit) {
  struct Case {
    const char* name;
    std::size_t limit;
    Links links;
    const char* problem;  // "" when read
  };
  const Case cases[] = {
      {"file", 10, Links::Refuse, ""},
      {"link", 10, Links::Follow, ""},
      {"link", 10, Links::Refuse, "is a symbolic link"},
      {"file", 9, Links::Follow, "is larger than 9 bytes"},
      {"fifo", 10, Links::Refuse, "is not a regular file"},
      {"folder", 10, Links::Follow, "is a folder, not a file"},
      {"missing", 10, Links::Refuse, "cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit) +
                 (c.links == Links::Follow ? ", following links" : ""));
    std::string problem;
    const auto bytes = engine::readWholeFile(at(c.name), c.limit, problem, c.links);
    EXPECT_EQ(bytes.has_value(), *c.problem == '\0') << problem;
    if (bytes) EXPECT_EQ(*bytes, "0123456789");
    if (!bytes) EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

// A caller that needs to tell a missing file from a damaged one reads errno.
TEST_F(WholeFileTest, AMissingFileLeavesEnoentAsTheReason) {
  std::string problem;
  EXPECT_FALSE(engine::readWholeFile(at("missing"), 10, problem, Links::Refuse));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(engine::readWholeFile(at("link"), 10, problem, Links::Refuse));
  EXPECT_NE(errno, ENOENT);
}

// Asked for, a larger file answers its first part and says it was cut; one
// within the limit is whole and says so.
TEST_F(WholeFileTest, ALargerFileCanBeReadCutShort) {
  std::string problem;
  bool cutShort = false;
  EXPECT_EQ(engine::readWholeFile(at("file"), 4, problem, Links::Refuse, &cutShort), "0123");
  EXPECT_TRUE(cutShort);
  EXPECT_EQ(engine::readWholeFile(at("file"), 10, problem, Links::Refuse, &cutShort), "0123456789");
  EXPECT_FALSE(cutShort);
  // Cutting does not open what is refused otherwise.
  EXPECT_FALSE(engine::readWholeFile(at("link"), 4, problem, Links::Refuse, &cutShort));
}

}  // namespace
