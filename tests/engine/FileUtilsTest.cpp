/*
 * Checks how files are found and where the game's data is kept, on real files in a temporary
 * folder. A lookup goes through the search paths in order, relative ones resolved under the asset
 * root, and also reaches the writable folder. The rest covers how the data folder is chosen from
 * the environment and the application's name, and which folders are refused as a private fallback.
 * All tests share one FileUtils instance, so whatever a test changes has to be put back.
 */
#include "engine/resources/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace {
namespace fs = std::filesystem;

// Gives each test its own folder tree and puts back the shared search paths and asset root
// afterwards. The writable path, the application's name and the environment are not covered: a
// test that changes those restores them itself.
class FileUtilsTest : public ::testing::Test {
 protected:
  // The process id and test name in the folder's name keep tests running side by side out of each
  // other's files.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("fileutils-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "first");
    fs::create_directories(root_ / "second");
    saved_ = files().getSearchPaths();
  }
  void TearDown() override {
    files().setSearchPaths(saved_);
    files().setAssetRoot("");
    fs::remove_all(root_);
  }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  // The stream is a temporary, closed at the end of the statement, so the text can be read back as
  // soon as this returns. The parent folder must exist already, as a stream does not make one.
  void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path root_;
  std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
  // Only the second folder has a.txt, so the lookup must go on past the first; b.txt is in both,
  // so the first must win.
  write(root_ / "second" / "a.txt", "second");
  write(root_ / "first" / "b.txt", "first b");
  write(root_ / "second" / "b.txt", "second b");
  files().setSearchPaths({(root_ / "first").string(), (root_ / "second").string()});
  EXPECT_EQ(files().getStringFromFile("a.txt").value_or(""), "second");
  EXPECT_EQ(files().getStringFromFile("b.txt").value_or(""), "first b");
  EXPECT_EQ(files().fullPathForFilename("b.txt"), (root_ / "first" / "b.txt").string());
  EXPECT_TRUE(files().isFileExist("a.txt"));
}

TEST_F(FileUtilsTest, RelativeSearchPathsLiveUnderTheAssetRoot) {
  fs::create_directories(root_ / "first" / "en.lproj");
  write(root_ / "first" / "en.lproj" / "words.txt", "hello");
  write(root_ / "second" / "b.txt", "absolute");
  files().setAssetRoot((root_ / "first").string());
  files().setSearchPaths({"en.lproj", (root_ / "second").string()});
  // The entry is kept relative, with a slash added, and not turned into a full path.
  EXPECT_EQ(files().getSearchPaths().front(), "en.lproj/");
  EXPECT_EQ(files().fullPathForFilename("words.txt"),
            (root_ / "first" / "en.lproj" / "words.txt").string());
  EXPECT_EQ(files().getStringFromFile("b.txt").value_or(""), "absolute");
  // The same entry now points below the working directory, so this also shows that the path found
  // earlier is not remembered.
  files().setAssetRoot("");
  EXPECT_FALSE(files().isFileExist("words.txt"));  // the working directory holds no en.lproj
}

TEST_F(FileUtilsTest, MissingFileIsReportedNotRead) {
  files().setSearchPaths({(root_ / "first").string()});
  // Made before the lookups, so that it catches the line naming the missing file.
  engine::LogCapture capture;
  EXPECT_FALSE(files().isFileExist("nothing.bin"));
  EXPECT_EQ(files().fullPathForFilename("nothing.bin"), "");
  EXPECT_FALSE(files().getDataFromFile("nothing.bin").has_value());
  EXPECT_TRUE(capture.contains("nothing.bin"));
  EXPECT_FALSE(files().isFileExist("first"));  // a directory is not a file
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedAndSearchedLast) {
  // Kept for the last line. Use EXPECT in this test, since a failing ASSERT would return before
  // the path is put back.
  const std::string previous = files().getWritablePath();
  files().setWritablePath((root_ / "data" / "nested").string());
  const std::string writable = files().getWritablePath();
  EXPECT_EQ(writable.back(), '/');
  EXPECT_TRUE(fs::is_directory(writable));
  write(fs::path(writable) / "saved.txt", "kept");
  // This folder has no saved.txt, so the file can only come from the writable folder, which the
  // list does not name.
  files().setSearchPaths({(root_ / "first").string()});
  EXPECT_EQ(files().getStringFromFile("saved.txt").value_or(""), "kept");
  files().setWritablePath(previous);
}

TEST_F(FileUtilsTest, TheDataFolderIsNamedByTheApplication) {
  const std::string previousPath = files().getWritablePath();
  const std::string previousName = files().getApplicationName();
  const char* previousXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv() may invalidate the pointer from getenv(). Afterwards that pointer only
  // tells whether the variable was set, so that an unset one is unset again rather than left
  // empty.
  const std::string savedXdg = previousXdg ? previousXdg : "";
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  files().setWritablePath("");  // the default folder
  files().setApplicationName("racer");
  EXPECT_EQ(files().getWritablePath(), (root_ / "xdg" / "racer").string() + "/");
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "racer"));
  // A folder given outright stays, whatever the name.
  files().setWritablePath((root_ / "given").string());
  files().setApplicationName("other");
  EXPECT_EQ(files().getWritablePath(), (root_ / "given").string() + "/");

  if (previousXdg) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  files().setApplicationName(previousName);
  files().setWritablePath(previousPath);
}

// The values are passed in as arguments, so the process environment stays untouched. An absolute
// XDG folder wins; otherwise the answer lies under the home folder, which must be absolute and
// exist, or there is no answer.
TEST_F(FileUtilsTest, DataFolderFollowsTheXdgRulesAndNeedsAnExistingHome) {
  const std::string home = (root_ / "home").string();
  fs::create_directories(home);
  const std::string missing = (root_ / "nonexistent").string();
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", home.c_str(), "/data/xdg/racer"},
      {"relative/xdg", home.c_str(), home + "/.local/share/racer"},  // ignored, as the rules say
      {"", home.c_str(), home + "/.local/share/racer"},
      {nullptr, home.c_str(), home + "/.local/share/racer"},
      {nullptr, missing.c_str(), ""},  // HOME=/nonexistent: nothing is made at the root
      {nullptr, "relative-home", ""},
      {"relative/xdg", nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(engine::dataFolderFor(c.xdg, c.home, "racer"), c.expected);
  }
  // Asking for a folder must not have made the missing home.
  EXPECT_FALSE(fs::exists(missing));
}

// The fallback folder sits in the shared temporary directory: only a folder of
// the user's own that nobody else can write into may hold the game's data.
TEST_F(FileUtilsTest, TheFallbackFolderMustBeTheUsersOwnAndPrivate) {
  const fs::path fresh = root_ / "fresh";
  // An empty answer means the folder may be used; it did not exist, so the call also made it.
  EXPECT_EQ(engine::privateFolderProblem(fresh.string()), "");
  struct stat made {};
  // lstat() looks at the entry itself and would not follow a link. The mask below leaves only the
  // permission bits, which must be the owner's alone.
  ASSERT_EQ(::lstat(fresh.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);

  const fs::path open = root_ / "open";
  fs::create_directories(open);
  // Set outright, because the process's umask may have narrowed the permissions at creation.
  fs::permissions(open, fs::perms::all);
  const fs::path foreign = root_ / "foreign";
  fs::create_directories(foreign);
  fs::permissions(foreign, fs::perms::owner_all);
  // Handing the folder to the next user id must succeed for root and fail for anyone else. Only as
  // root does it really belong to another user, so its check stands apart from the table, at the
  // end.
  ASSERT_EQ(::chown(foreign.c_str(), ::getuid() + 1, ::getgid()) == 0, ::getuid() == 0)
      << "only root can give a folder away; otherwise it stays the user's";
  const fs::path link = root_ / "link";
  // Leads to a folder that passes by itself, so the refusal can only be for the link.
  fs::create_symlink(fresh, link);
  write(root_ / "file", "x");
  struct Case {
    fs::path folder;
    // Part of the expected message, or null when the folder is accepted.
    const char* problem;
  };
  const std::vector<Case> cases = {
      {fresh, nullptr},  // made before: the user's, private
      {open, "writable by other users"},
      {link, "not a folder"},
      {root_ / "file", "not a folder"},
      {root_ / "missing" / "deeper", "cannot make"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string());
    const std::string problem = engine::privateFolderProblem(c.folder.string());
    if (!c.problem) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  if (::getuid() == 0) {
    EXPECT_NE(engine::privateFolderProblem(foreign.string()).find("belongs to another user"),
              std::string::npos);
  }
}

}  // namespace
