#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "IncludeCheck.h"
#include "ModuleTable.h"

namespace {
namespace fs = std::filesystem;
using modulecheck::ModuleTable;

const char kTable[] =
    "Intro.\n\n"
    "| Module | Holds | May include |\n"
    "|---|---|---|\n"
    "| `engine/base` | the bottom | |\n"
    "| `engine/scene` | nodes | `engine/base` |\n"
    "| `Classes/Sim`, `Classes/Manager/Run` | the run | `engine/base` |\n"
    "| `Classes/Manager` | sound | `Classes/Sim`, `engine/scene` |\n"
    "\nAfter the table.\n";

class ModuleCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("module-check-" + std::to_string(::getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }

  ModuleTable table() {
    std::string error;
    auto parsed = ModuleTable::parse(kTable, error);
    EXPECT_TRUE(parsed) << error;
    return *parsed;
  }

  fs::path root_;
};

TEST_F(ModuleCheck, AFileBelongsToTheLongestRowPathThatHoldsIt) {
  const auto modules = table();
  const struct {
    const char* path;
    const char* module;  // nullptr: no row holds it
  } cases[] = {
      {"engine/base/Log.h", "engine/base"},
      {"engine/scene/deep/Node.cpp", "engine/scene"},
      {"Classes/Manager/Run.cpp", "Classes/Sim"},  // a stem apart from its folder
      {"Classes/Manager/Runner.cpp", "Classes/Manager"},
      {"Classes/Manager/Sound.h", "Classes/Manager"},
      {"engine/basement/X.h", nullptr},
      {"tools/x/main.cpp", nullptr},
  };
  for (const auto& c : cases) {
    const auto* module = modules.moduleOf(c.path);
    EXPECT_EQ(module ? module->name : std::string("none"), c.module ? c.module : "none") << c.path;
  }
}

TEST_F(ModuleCheck, ReportsIncludesAcrossRowsTheTableDoesNotNameAndFilesNoRowHolds) {
  write("engine/base/Log.h", "#pragma once\n#include <vector>\n#include \"nowhere/Else.h\"\n");
  write("engine/scene/Node.h", "#include \"engine/base/Log.h\"\n#include \"Node2.h\"\n");
  write("engine/scene/Node2.h", "");
  write("engine/base/Bad.cpp", "// up a layer\n  #include \"engine/scene/Node.h\"\n");
  write("Classes/Manager/Sound.cpp",
        "#include \"Sim/Rules.h\"\n#include \"Manager/Run.h\"\n#include \"engine/scene/Node.h\"\n");
  write("Classes/Sim/Rules.h", "#include \"Manager/Sound.h\"\n");
  write("Classes/Manager/Run.h", "");
  write("Classes/Manager/Sound.h", "");
  write("engine/extra/Stray.cpp", "");

  const auto findings = modulecheck::checkIncludes(root_, {"engine", "Classes"}, table());
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].file, "Classes/Sim/Rules.h");
  EXPECT_EQ(findings[0].line, 1);
  EXPECT_NE(findings[0].message.find("`Classes/Sim` may not include `Classes/Manager`"),
            std::string::npos)
      << findings[0].message;
  EXPECT_EQ(findings[1].file, "engine/base/Bad.cpp");
  EXPECT_EQ(findings[1].line, 2);
  EXPECT_NE(findings[1].message.find("`engine/base` may not include `engine/scene`"),
            std::string::npos)
      << findings[1].message;
  EXPECT_EQ(findings[2].file, "engine/extra/Stray.cpp");
  EXPECT_EQ(findings[2].line, 0);
}

TEST_F(ModuleCheck, RefusesATableItCannotTrust) {
  const struct {
    const char* name;
    std::string markdown;
    const char* reason;
  } cases[] = {
      {"no table", "# Architecture\n", "no module table"},
      {"unknown module", "| Module | Holds | May include |\n|---|---|---|\n| `a` | x | `b` |\n",
       "`b` is not the first path of any row"},
      {"row without a path", "| Module | Holds | May include |\n|---|---|---|\n| a | x | |\n",
       "line 3"},
      // The scene graph and a module above it naming each other, through a third.
      {"cycle",
       "| Module | Holds | May include |\n|---|---|---|\n"
       "| `engine/base` | log | |\n"
       "| `engine/scene` | nodes | `engine/base`, `engine/nodes` |\n"
       "| `engine/input` | touches | `engine/base`, `engine/scene` |\n"
       "| `engine/nodes` | menus | `engine/scene`, `engine/input` |\n",
       "cycle: `engine/scene` -> `engine/nodes` -> `engine/input` -> `engine/scene`"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ModuleTable::parse(c.markdown, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
