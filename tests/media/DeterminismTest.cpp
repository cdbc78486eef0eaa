/*
 * Runs each media generator into a new temporary folder and compares every file it writes, byte
 * for byte, with the file at the same relative path in the build's assets. The test parameter
 * pairs a short name, used for the folder and the test, with the command to run. The comparison
 * goes one way: a file that only the build's folder holds is not noticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MediaTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace mediatest;

struct Generator {
  const char* name;
  const char* executable;
};

void PrintTo(const Generator& generator, std::ostream* out) {
  *out << generator.name;
}

class Determinism : public ::testing::TestWithParam<Generator> {};

// A second run into a fresh folder writes the very bytes of the build's run.
TEST_P(Determinism, SecondRunWritesTheSameBytes) {
  // A folder of this process's own: several checkouts may run their suites at once.
  std::string pattern = (fs::temp_directory_path() /
                         ("media_determinism_" + std::string(GetParam().name) + "_XXXXXX"))
                            .string();
  // mkdtemp replaces the six X's in place, so the pattern must be writable and names the real
  // folder afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
  const fs::path scratch = pattern;
  const std::string command =
      std::string(GetParam().executable) + " " + scratch.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
    if (!entry.is_regular_file()) continue;
    // Subfolders are kept, so images/a.png in the scratch folder is compared with images/a.png
    // under the asset root.
    const fs::path relative = fs::relative(entry.path(), scratch);
    const auto fresh = readBytes(entry.path().string());
    const auto built = readBytes(assetPath(relative.string()));
    ASSERT_TRUE(built) << relative << " is not in the build's assets";
    EXPECT_TRUE(fresh == built) << relative << " differs between runs";
    ++compared;
  }
  // A generator that exits with 0 but writes nothing would otherwise pass with nothing compared.
  EXPECT_GT(compared, 0);
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Generators, Determinism,
                         ::testing::Values(Generator{"images", IMAGE_GENERATOR},
                                           Generator{"fonts", FONT_GENERATOR},
                                           Generator{"sounds", SOUND_GENERATOR},
                                           Generator{"strings", STRINGS_GENERATOR}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
