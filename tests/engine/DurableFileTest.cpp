#include "engine/storage/DurableFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {
namespace fs = std::filesystem;

class DurableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("durable-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // Runs `work` in a child process whose files may grow to `limit` bytes at
  // most (a disk that fills up part way); answers what `work` answered.
  static bool underFileSizeLimit(rlim_t limit, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
      const rlimit cap{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &cap);
      ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  fs::path dir_;
};

TEST_F(DurableFileTest, ReplacementIsWholeAndTheOldCopyOutlivesAFailedOne) {
  const std::string path = at("replay_best.replay");
  std::string error;
  ASSERT_TRUE(engine::writeFileWhole(path, "first copy", error)) << error;
  ASSERT_TRUE(engine::writeFileWhole(path, "second", error)) << error;
  EXPECT_EQ(get(path), "second");

  // The disk takes 100 bytes of the new copy and no more: the write fails and
  // the previous copy is still whole, with no temporary left beside it.
  const std::string large(4096, 'x');
  EXPECT_FALSE(underFileSizeLimit(100, [&] {
    std::string childError;
    return engine::writeFileWhole(path, large, childError);
  }));
  EXPECT_EQ(get(path), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  EXPECT_FALSE(engine::writeFileWhole(at("missing/folder/file"), "x", error));
  EXPECT_NE(error.find("missing/folder/file"), std::string::npos) << error;
}

TEST_F(DurableFileTest, LinksAtTheNameAreNeverWrittenThrough) {
  const std::string victim = at("victim");
  put(victim, "precious");
  fs::create_symlink(victim, at("replay_last.replay"));
  fs::create_symlink(victim, at("tracking.jsonl"));
  std::string error;
  // A replacement replaces the link itself; an append refuses it.
  EXPECT_TRUE(engine::writeFileWhole(at("replay_last.replay"), "replay", error)) << error;
  EXPECT_FALSE(fs::is_symlink(at("replay_last.replay")));
  EXPECT_FALSE(engine::appendLine(at("tracking.jsonl"), "{}", error));
  // So does a link planted at the temporary's name.
  fs::create_symlink(victim, at("leaderboard.txt.part"));
  EXPECT_TRUE(engine::writeFileWhole(at("leaderboard.txt"), "1 5\n", error)) << error;
  EXPECT_EQ(get(victim), "precious");
  EXPECT_EQ(get(at("leaderboard.txt")), "1 5\n");
}

TEST_F(DurableFileTest, AppendedLinesAreWholeOrAbsent) {
  const std::string path = at("tracking.jsonl");
  std::string error;
  ASSERT_TRUE(engine::appendLine(path, "one", error)) << error;
  // A process killed in the middle of its line left a torn tail: it goes
  // before the next line, which then stands on a line of its own.
  std::ofstream(path, std::ios::app) << "{\"tor";
  ASSERT_TRUE(engine::appendLine(path, "two", error)) << error;
  EXPECT_EQ(get(path), "one\ntwo\n");
  // A file of a single torn line is emptied the same way.
  put(at("single"), "no newline");
  ASSERT_TRUE(engine::appendLine(at("single"), "whole", error)) << error;
  EXPECT_EQ(get(at("single")), "whole\n");

  // A line the disk takes only part of is taken back.
  EXPECT_FALSE(underFileSizeLimit(12, [&] {
    std::string childError;
    return engine::appendLine(path, "a line far too long to fit", childError);
  }));
  EXPECT_EQ(get(path), "one\ntwo\n");
}

}  // namespace
