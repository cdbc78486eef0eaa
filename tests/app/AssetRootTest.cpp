/*
 * Checks where the game's asset folder is looked for: the folder passed in comes first, then the
 * environment variable, then the place beside the running binary. A folder that is found is
 * returned with a slash at its end, and failure is an empty string.
 */
#include "App/AssetRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace {
namespace fs = std::filesystem;

class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved and cleared so that a setting on the developer's machine cannot decide the results.
    if (const char* value = std::getenv(AssetRoot::kEnvironmentVariable)) saved_ = value;
    unsetenv(AssetRoot::kEnvironmentVariable);
    scratch_ = fs::temp_directory_path() /
               ("assetroot-" + std::to_string(::getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // This subfolder is what makes the scratch folder pass as game assets; once a test removes it,
    // find() returns an empty string.
    fs::create_directories(scratch_ / "images");
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv(AssetRoot::kEnvironmentVariable);
    else
      setenv(AssetRoot::kEnvironmentVariable, saved_.c_str(), 1);
    fs::remove_all(scratch_);
  }

  fs::path scratch_;
  std::string saved_;
};

TEST_F(AssetRootTest, BuildFindsTheAssetsBesideItsBinaries) {
  // This test program sits in build/bin, the assets in build/assets.
  const std::string found = AssetRoot::find("");
  // The two spellings of the path may differ, so both are resolved before comparing.
  EXPECT_EQ(fs::canonical(found), fs::canonical(TARMAQUEST_ASSET_DIR));
  EXPECT_EQ(found.back(), '/');
}

TEST_F(AssetRootTest, NamedFolderIsTheOnlyOneTried) {
  setenv(AssetRoot::kEnvironmentVariable, "/nonexistent/assets", 1);
  EXPECT_EQ(AssetRoot::find(scratch_.string()), scratch_.string() + "/");  // the option wins

  engine::LogCapture log;
  EXPECT_EQ(AssetRoot::find(""), "");  // a wrong install path does not fall back to the build
  EXPECT_TRUE(log.contains("/nonexistent/assets holds no game assets"));

  setenv(AssetRoot::kEnvironmentVariable, scratch_.string().c_str(), 1);
  EXPECT_EQ(AssetRoot::find(""), scratch_.string() + "/");
  fs::remove(scratch_ / "images");
  EXPECT_EQ(AssetRoot::find(""), "");
}

}  // namespace
