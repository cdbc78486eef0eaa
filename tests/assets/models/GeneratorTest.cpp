// The model generator itself: its output is the same bytes on every run, and
// the world table in the docs is what the files measure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "ModelAssets.h"

namespace {
namespace fs = std::filesystem;

// Reads each entry of one folder whole, keyed by its bare file name. The sorted map lets two
// folders be compared with ==, whatever order the directory listing comes in. It does not descend,
// so the folder must hold plain files.
std::map<std::string, std::string> readFolder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string bytes(fs::file_size(entry.path()), '\0');
    std::ifstream(entry.path(), std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    files[entry.path().filename().string()] = std::move(bytes);
  }
  return files;
}

TEST(ModelGeneratorTest, TwoRunsWriteTheSameBytes) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path root =
      fs::temp_directory_path() / ("model-generator-" + std::to_string(::getpid()));
  std::map<std::string, std::string> runs[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path out = root / std::to_string(i);
    const std::string command = std::string(ASSETGEN_MODELS) + " " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    runs[i] = readFolder(out / "models");
  }
  fs::remove_all(root);
  EXPECT_GT(runs[0].size(), 100u);
  // Compared as a plain bool, because EXPECT_EQ would print binary file contents on a mismatch.
  EXPECT_TRUE(runs[0] == runs[1]);
  EXPECT_EQ(runs[0].size(), readFolder(model_assets::modelFolder()).size())
      << "the build's folder differs";
}

TEST(ModelGeneratorTest, BadArgumentsExitWithTwo) {
  const int status = std::system((std::string(ASSETGEN_MODELS) + " 2> /dev/null").c_str());
  // std::system returns a wait status, so the exit code has to be extracted before it is compared.
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Keeps one decimal, and %g drops a trailing zero: 12.04 gives "12" and 12.06 gives "12.1". The
// table must spell its sizes the same way, since they are compared as text.
std::string rounded(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(value * 10) / 10);
  return text;
}

// docs/world.md lists every model's width x length x height; it must say what the files measure.
TEST(ModelGeneratorTest, WorldTableInTheDocsMatchesTheFiles) {
  std::ifstream in(std::string(TARMAQUEST_SOURCE_DIR) + "/docs/world.md");
  ASSERT_TRUE(in) << "docs/world.md is missing";
  // The first cell may hold several comma-separated names that share one size. Heading and ruler
  // rows have no numbers in the next cell, so they do not match.
  const std::regex row(R"(^\| *([a-z0-9_, ]+?) *\| *([0-9.]+) × ([0-9.]+) × ([0-9.]+) *\|)");
  std::map<std::string, std::string> documented;
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, row)) continue;
    const std::string size =
        std::string(match[2]) + " × " + std::string(match[3]) + " × " + std::string(match[4]);
    std::stringstream names(match[1]);
    for (std::string name; std::getline(names, name, ',');) {
      name.erase(0, name.find_first_not_of(' '));
      EXPECT_TRUE(documented.emplace(name, size).second) << name << " is listed twice";
    }
  }
  std::string expected;
  for (const auto& name : model_assets::everyModel()) {
    const auto extent = model_assets::boundsOf(name).extent();
    const std::string size =
        rounded(extent.x) + " × " + rounded(extent.y) + " × " + rounded(extent.z);
    expected += "| " + name + " | " + size + " |\n";
    // A model the table lacks gets an empty entry from operator[] and fails here. The map then
    // holds every model, so a larger count below comes from names that are not models.
    EXPECT_EQ(documented[name], size) << name;
  }
  EXPECT_EQ(documented.size(), model_assets::everyModel().size())
      << "the table lists models that do not exist";
  if (HasFailure()) std::printf("What the files measure:\n%s", expected.c_str());
}

}  // namespace
