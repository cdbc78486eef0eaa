/*
 * Checks the tools that hold the source tree to a module table written in Markdown: parsing the
 * table, finding the row of a file, checking includes against the rows, and checking a link graph
 * against both. The fixtures write small source trees into a temporary folder, and kTable gives
 * the rules for them. LinkCheck builds on ModuleCheck with a tree that agrees with kGraph, so each
 * of its cases can break one thing by editing the graph text alone. Findings are compared by file
 * or target and by a part of their message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "IncludeCheck.h"
#include "LinkCheck.h"
#include "ModuleTable.h"

namespace {
namespace fs = std::filesystem;
using modulecheck::ModuleTable;

// A row goes by its first path, so files under `Classes/Manager/Run` count as `Classes/Sim`. The
// last row leaves its library empty, and the prose before and after the table must not disturb the
// parser.
const char kTable[] =
    "Intro.\n\n"
    "| Module | Library | Holds | May include |\n"
    "|---|---|---|---|\n"
    "| `engine/base` | `engine_base` | the bottom | |\n"
    "| `engine/scene` | `engine_scene` | nodes | `engine/base` |\n"
    "| `Classes/Sim`, `Classes/Manager/Run` | `game_sim` | the run | `engine/base` |\n"
    "| `Classes/Manager` | `game_sound` | sound | `Classes/Sim`, `engine/scene` |\n"
    "| `tools/demo` | | a tool of several targets | `Classes/Sim` |\n"
    "\nAfter the table.\n";

class ModuleCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's trees. Within
    // one process tests run in turn, and TearDown removes the tree before the next one starts.
    root_ = fs::temp_directory_path() / ("module-check-" + std::to_string(::getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a check reads it.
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

// A row path matches whole path parts or a file's stem, not just leading letters:
// "engine/basement" is not in `engine/base`, and Runner.cpp is not in `Classes/Manager/Run`.
// Run.cpp fits both that path and `Classes/Manager`, and the longer one wins.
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
    // A missing row becomes "none" on both sides, so one comparison covers files with and without
    // a module.
    EXPECT_EQ(module ? module->name : std::string("none"), c.module ? c.module : "none") << c.path;
  }
}

TEST_F(ModuleCheck, ReportsIncludesAcrossRowsTheTableDoesNotNameAndFilesNoRowHolds) {
  // Neither include here may give a finding: <vector> is a system header, and "nowhere/Else.h"
  // does not start with a folder of the tree. The missing engine/actions/Action.h below does, and
  // is reported.
  write("engine/base/Log.h", "#pragma once\n#include <vector>\n#include \"nowhere/Else.h\"\n");
  // "Node2.h" is named relative to the including file's own folder and stays within the row.
  write("engine/scene/Node.h", "#include \"engine/base/Log.h\"\n#include \"Node2.h\"\n");
  write("engine/scene/Node2.h", "");
  write("engine/base/Bad.cpp", "// up a layer\n  #include \"engine/scene/Node.h\"\n");
  // All three are allowed. Manager/Run.h lies in the Manager folder but belongs to the
  // `Classes/Sim` row, which `Classes/Manager` may include.
  write("Classes/Manager/Sound.cpp",
        "#include \"Sim/Rules.h\"\n#include \"Manager/Run.h\"\n#include \"engine/scene/Node.h\"\n");
  // The forbidden direction: `Classes/Manager` may include `Classes/Sim`, but not the other way
  // round.
  write("Classes/Sim/Rules.h", "#include \"Manager/Sound.h\"\n");
  // A header that moved away, named by its old project path.
  write("Classes/Manager/Run.h", "#include \"engine/actions/Action.h\"\n");
  write("Classes/Manager/Sound.h", "");
  // No row covers engine/extra. The finding is about the whole file, so its line is 0.
  write("engine/extra/Stray.cpp", "");

  const auto findings = modulecheck::checkIncludes(root_, {"engine", "Classes"}, table());
  const struct {
    const char* file;
    int line;
    const char* message;
  } expected[] = {
      {"Classes/Manager/Run.h", 1, "engine/actions/Action.h, which is no file of the project"},
      {"Classes/Sim/Rules.h", 1, "`Classes/Sim` may not include `Classes/Manager`"},
      {"engine/base/Bad.cpp", 2, "`engine/base` may not include `engine/scene`"},
      {"engine/extra/Stray.cpp", 0, "no row of the module table holds this file"},
  };
  // Equal counts make any extra finding fail and keep the index below in range. The findings are
  // compared by position, so they must come in the order of their file paths.
  ASSERT_EQ(findings.size(), std::size(expected));
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].file, expected[i].file);
    EXPECT_EQ(findings[i].line, expected[i].line) << expected[i].file;
    EXPECT_NE(findings[i].message.find(expected[i].message), std::string::npos)
        << findings[i].message;
  }
}

TEST_F(ModuleCheck, RefusesATableItCannotTrust) {
  const struct {
    const char* name;
    std::string markdown;
    const char* reason;
  } cases[] = {
      {"no table", "# Architecture\n", "no module table"},
      {"unknown module",
       "| Module | Library | Holds | May include |\n|---|---|---|---|\n| `a` | | x | `b` |\n",
       "`b` is not the first path of any row"},
      {"row without a path",
       "| Module | Library | Holds | May include |\n|---|---|---|---|\n| a | | x | |\n", "line 3"},
      {"row of the old three cells", "| Module | Library | Holds | May include |\n| `a` | x | |\n",
       "line 2"},
      {"one library for two rows",
       "| Module | Library | Holds | May include |\n| `a` | `lib` | x | |\n| `b` | `lib` | y | |\n",
       "`lib` is the library of two rows"},
      // The scene graph and a module above it naming each other, through a third.
      {"cycle",
       "| Module | Library | Holds | May include |\n|---|---|---|---|\n"
       "| `engine/base` | | log | |\n"
       "| `engine/scene` | | nodes | `engine/base`, `engine/nodes` |\n"
       "| `engine/input` | | touches | `engine/base`, `engine/scene` |\n"
       "| `engine/nodes` | | menus | `engine/scene`, `engine/input` |\n",
       "cycle: `engine/scene` -> `engine/nodes` -> `engine/input` -> `engine/scene`"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ModuleTable::parse(c.markdown, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// A tree whose libraries agree with kTable: the sound module's source includes
// the scene and the run, the run's header the log, and a tool and a test
// executable link what they need.
const char kGraph[] =
    "target project_options INTERFACE_LIBRARY\n"
    "target engine_base STATIC_LIBRARY\n"
    "source engine/base/Log.cpp\n"
    "link project_options\n"
    "interface $<LINK_ONLY:project_options>\n"
    "target engine_scene STATIC_LIBRARY\n"
    "source engine/scene/Node.cpp\n"
    "link engine_base\n"
    "interface engine_base\n"
    "target engine INTERFACE_LIBRARY\n"
    "interface engine_base\n"
    "interface engine_scene\n"
    "target game_sim STATIC_LIBRARY\n"
    "source Classes/Sim/Rules.cpp\n"
    "source Classes/Manager/Run.cpp\n"
    "link engine_base\n"
    "interface engine_base\n"
    "target game_sound STATIC_LIBRARY\n"
    "source Classes/Manager/Sound.cpp\n"
    "link game_sim\n"
    "link engine_scene\n"
    "link PkgConfig::SDL2\n"
    "interface $<LINK_ONLY:game_sim>\n"
    "interface $<LINK_ONLY:engine_scene>\n"
    "interface $<LINK_ONLY:PkgConfig::SDL2>\n"
    "target demo EXECUTABLE\n"
    "source tools/demo/main.cpp\n"
    "link game_sim\n"
    "target demo_tests EXECUTABLE\n"
    "source tests/DemoTest.cpp\n"
    "link engine\n"
    "link game_sound\n";

// Adds a source tree that satisfies kTable and matches kGraph. Which headers include what matters
// here, because it decides whether a link has to be PUBLIC or PRIVATE.
class LinkCheck : public ModuleCheck {
 protected:
  void SetUp() override {
    // Has to come first: it sets root_, which write() puts its paths under.
    ModuleCheck::SetUp();
    write("engine/base/Log.h", "");
    write("engine/base/Log.cpp", "#include \"engine/base/Log.h\"\n");
    write("engine/scene/Node.h", "#include \"engine/base/Log.h\"\n");
    write("engine/scene/Node.cpp", "#include \"engine/scene/Node.h\"\n");
    // This header includes the log, so game_sim must pass engine_base on to its users, as a PUBLIC
    // link.
    write("Classes/Sim/Rules.h", "#include \"engine/base/Log.h\"\n");
    write("Classes/Sim/Rules.cpp", "#include \"Sim/Rules.h\"\n");
    write("Classes/Manager/Run.cpp", "#include \"Sim/Rules.h\"\n");
    // Includes no other module, so all of game_sound's module links stay PRIVATE; only Sound.cpp
    // needs them.
    write("Classes/Manager/Sound.h", "#include <string>\n");
    write("Classes/Manager/Sound.cpp",
          "#include \"Manager/Sound.h\"\n#include \"Sim/Rules.h\"\n#include "
          "\"engine/scene/Node.h\"\n");
    write("tools/demo/main.cpp", "#include \"Sim/Rules.h\"\n");
  }

  // Compares three sources: the table, the link graph given as text, and the includes collected
  // from the tree on disk. The tests folder is not among those scanned, so tests/DemoTest.cpp
  // appears in the graph without being written.
  std::vector<modulecheck::Finding> check(const std::string& graphText) {
    std::string error;
    const auto targets = modulecheck::parseLinkGraph(graphText, error);
    EXPECT_TRUE(targets) << error;
    const auto modules = table();
    return modulecheck::checkLinks(
        modules, *targets,
        modulecheck::collectUses(root_, {"engine", "Classes", "tools"}, modules));
  }
};

TEST_F(LinkCheck, LibrariesThatAgreeWithTheTablePass) {
  for (const auto& finding : check(kGraph))
    ADD_FAILURE() << finding.file << ": " << finding.message;
}

TEST_F(LinkCheck, ReportsEachWayTheLinkGraphDisagreesWithTheTable) {
  // A line of the graph belongs to the last "target" line above it, so text put in front of
  // "target game_sound" extends game_sim. An "interface" entry wrapped in $<LINK_ONLY:...> is how
  // CMake records a PRIVATE link of a static library; a bare one is PUBLIC. Swapping the two forms
  // makes the last two cases.
  const struct {
    const char* name;
    std::string from, to;  // the edit made to kGraph
    const char* target;
    const char* message;
  } cases[] = {
      {"a link the row does not allow", "target game_sound", "link engine_scene\ntarget game_sound",
       "game_sim",
       "links `engine_scene` (`engine/scene`), which the row of `Classes/Sim` does not"},
      {"the same through an aggregate", "target game_sound", "link engine\ntarget game_sound",
       "game_sim",
       "links `engine_scene` (`engine/scene`), which the row of `Classes/Sim` does not"},
      {"a tool's executable", "source tools/demo/main.cpp\n",
       "source tools/demo/main.cpp\nlink game_sound\n", "demo",
       "links `game_sound` (`Classes/Manager`), which the row of `tools/demo` does not"},
      {"a row's file left out of its library", "source Classes/Manager/Run.cpp\n", "", "game_sim",
       "does not compile Classes/Manager/Run.cpp, which its row `Classes/Sim` holds"},
      {"a row's file in another library", "source Classes/Manager/Sound.cpp\n",
       "source Classes/Manager/Sound.cpp\nsource Classes/Sim/Rules.cpp\n", "game_sound",
       "compiles sources of `Classes/Sim`, which are `game_sim`'s"},
      {"a library the table names and CMake does not",
       "target game_sound STATIC_LIBRARY\nsource Classes/Manager/Sound.cpp\n",
       "target game_music STATIC_LIBRARY\n", "game_sound", "CMake defines no such target"},
      {"an include without its link", "link engine_scene\n", "", "game_sound",
       "its files include `engine/scene`, but it does not link it"},
      {"a PUBLIC link no header needs", "interface $<LINK_ONLY:game_sim>", "interface game_sim",
       "game_sound", "links `Classes/Sim` PUBLIC, but none of its headers includes it"},
      {"a PRIVATE link a header needs",
       "link engine_base\ninterface engine_base\ntarget game_sound",
       "link engine_base\ninterface $<LINK_ONLY:engine_base>\ntarget game_sound", "game_sim",
       "a header of `Classes/Sim` includes `engine/base`, so it must link it PUBLIC"},
  };
  for (const auto& c : cases) {
    std::string graph = kGraph;
    const auto at = graph.find(c.from);
    // Stops a case whose text no longer occurs in kGraph, where replace() would throw. Only the
    // first occurrence is edited.
    ASSERT_NE(at, std::string::npos) << c.name;
    graph.replace(at, c.from.size(), c.to);
    const auto findings = check(graph);
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const auto& finding) {
      return finding.file == c.target && finding.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.name;
    // One mistake may give several findings, but all must name the same target. When game_sound is
    // renamed, for instance, demo_tests still links the old name and must not be blamed.
    for (const auto& finding : findings)
      EXPECT_EQ(finding.file, c.target) << c.name << ": also " << finding.message;
  }
}

// The three texts are a link before any target, an unknown word, and a source without a path. Each
// must be refused with the number of its line.
TEST(LinkGraph, RefusesALineItDoesNotKnow) {
  for (const std::string text : {"link engine_base\n", "target a STATIC_LIBRARY\nlinks b\n",
                                 "target a STATIC_LIBRARY\nsource\n"}) {
    std::string error;
    EXPECT_FALSE(modulecheck::parseLinkGraph(text, error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text << ": " << error;
  }
}

}  // namespace
