// ./run builds only what the game needs. The script runs from a scratch copy
// with a stand-in cmake that records what it is asked to build; the targets it
// names are then looked up in the project's real target graph (CMake's file
// API on a scratch configure), and what they pull in must hold no test,
// benchmark or review sheet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file that cannot be opened reads as empty text, without an error.
std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates missing parent folders, replaces an existing file and makes the script executable for
// its owner.
void writeScript(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/usr/bin/env bash\n" << text;
  fs::permissions(file, fs::perms::owner_all);
}

// One node of the dependency graph. Dependencies are held by name, the same key the graph uses, so
// closure can look them up directly.
struct Target {
  std::string name;
  std::string folder;  // the source folder that defines it
  std::vector<std::string> dependencies;
};

// Joins two views of the build: targetsRunBuilds gives the names the script passes to cmake,
// targetGraph the project's real dependencies, and closure follows the first through the second.
class RunCommandBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("run-command-" + std::to_string(::getpid()));
    // A process id can come round again, and the call log is appended to, so leftovers would mix
    // with this run's calls.
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // The targets ./run asks cmake to build, given its first argument.
  std::vector<std::string> targetsRunBuilds(const std::string& argument) const {
    // The argument is part of the folder name, giving root, root--sim and root--world-demo, so
    // each case has its own call log. A repeated argument within one test would make copy_file
    // throw, as run is already there.
    const fs::path root = scratch_ / ("root" + argument);
    fs::create_directories(root);
    fs::copy_file(fs::path(TARMAQUEST_SOURCE_DIR) / "run", root / "run");
    // Exits at once with success, so running it from the copy installs nothing.
    writeScript(root / "tools/deps/install.sh", "exit 0\n");
    // The log holds one argument per line and a line of --- after each call. The fake cmake's last
    // command is its exit status: failure when the first argument is --build, success otherwise.
    const fs::path calls = root / "calls";
    // Configuring succeeds; the build fails, which stops the script before
    // it starts anything.
    writeScript(root / "fake/cmake", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                                         calls.string() + "'\necho --- >> '" + calls.string() +
                                         "'\n[ \"$1\" != --build ]\n");
    // The fake folder comes first in PATH, so cmake resolves to the fake one while other tools are
    // still found further along.
    const std::string command = "cd '" + root.string() + "' && PATH='" + (root / "fake").string() +
                                ":'\"$PATH\" ./run " + argument + " >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << "the stand-in build fails";

    std::istringstream lines(readText(calls));
    std::vector<std::string> call;
    for (std::string line; std::getline(lines, line);) {
      if (line != "---") {
        call.push_back(line);
        continue;
      }
      // The first build call decides the answer; configure calls before it are dropped by the
      // clear below.
      if (!call.empty() && call[0] == "--build") {
        std::vector<std::string> targets;
        for (std::size_t i = 0; i < call.size(); ++i) {
          if (call[i] != "--target") continue;
          // Takes names up to the next option: --build out --target a b -j 8 yields a and b.
          // Several --target options add up, and a build call without one returns an empty list,
          // which the test rejects.
          while (i + 1 < call.size() && call[i + 1].rfind("-", 0) != 0)
            targets.push_back(call[++i]);
        }
        return targets;
      }
      call.clear();
    }
    ADD_FAILURE() << "./run never asked cmake to build:\n" << readText(calls);
    return {};
  }

  // Every target of the project with what it depends on, from a configure of
  // its own (nothing is built).
  std::map<std::string, Target> targetGraph() const {
    const fs::path build = scratch_ / "configure";
    fs::create_directories(build / ".cmake/api/v1/query");
    // An empty file of this name is the whole request. CMake looks for it while generating, so it
    // must exist before the configure runs.
    std::ofstream(build / ".cmake/api/v1/query/codemodel-v2");
    const std::string command = "'" CMAKE_COMMAND "' -S '" TARMAQUEST_SOURCE_DIR "' -B '" +
                                build.string() + "' >'" + (scratch_ / "configure.log").string() +
                                "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readText(scratch_ / "configure.log");
    const fs::path reply = build / ".cmake/api/v1/reply";
    // The reply's file name ends in a part that varies, so it is found by its prefix. The build
    // folder is fresh and holds one such reply.
    fs::path codemodelFile;
    for (const auto& entry : fs::directory_iterator(reply))
      if (entry.path().filename().string().rfind("codemodel-v2-", 0) == 0) codemodelFile = entry;
    const Json codemodel = Json::parse(readText(codemodelFile));
    const Json& configuration = codemodel["configurations"][0];
    std::map<std::string, std::string> nameOfId;
    // Dependencies refer to targets by id, and may point to ones later in the list, so all the
    // names are gathered before the nodes are built.
    for (const Json& target : configuration["targets"]) nameOfId[target["id"]] = target["name"];
    std::map<std::string, Target> graph;
    for (const Json& entry : configuration["targets"]) {
      const Json target = Json::parse(readText(reply / entry["jsonFile"].get<std::string>()));
      Target node{entry["name"], target["paths"]["source"], {}};
      // The key is absent for a target that depends on nothing, hence the empty default.
      for (const Json& dependency : target.value("dependencies", Json::array()))
        node.dependencies.push_back(nameOfId[dependency["id"]]);
      graph[node.name] = node;
    }
    return graph;
  }

  // The roots and everything they reach, directly or through others. With a needing b and b
  // needing c, the root a gives a, b and c.
  static std::set<std::string> closure(const std::map<std::string, Target>& graph,
                                       const std::vector<std::string>& roots) {
    std::set<std::string> seen;
    std::vector<std::string> todo = roots;
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      // A name met before is skipped, so shared dependencies are expanded once and a cycle would
      // still end.
      if (!seen.insert(name).second) continue;
      const auto found = graph.find(name);
      EXPECT_NE(found, graph.end()) << name << " is no target of the project";
      // The expectation above reports an unknown name but does not stop the walk, and there is no
      // node to read.
      if (found == graph.end()) continue;
      for (const std::string& dependency : found->second.dependencies) todo.push_back(dependency);
    }
    return seen;
  }

  // Script copies, logs and the configure all live below this folder, so removing it clears
  // everything.
  fs::path scratch_;
};

TEST_F(RunCommandBuildTest, BuildsOnlyWhatTheGameOrTheSimulationNeeds) {
  // One configure serves all the cases, since the graph does not depend on the argument.
  const std::map<std::string, Target> graph = targetGraph();
  ASSERT_FALSE(graph.empty());
  struct Case {
    std::string argument;
    std::vector<std::string> needed;  // among what is built
  };
  const Case cases[] = {
      {"",
       {"tarmaquest", "tarmaquest_host", "image_assets_run", "font_assets_run", "sound_assets_run",
        "assetgen-models_run", "strings_assets_run"}},
      {"--sim", {"tarmaquest-sim"}},
      {"--world-demo", {"tarmaquest-worlddemo", "image_assets_run", "assetgen-models_run"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> targets = targetsRunBuilds(c.argument);
    ASSERT_FALSE(targets.empty()) << c.argument;
    const std::set<std::string> built = closure(graph, targets);
    // A lower bound: other targets may be built too, as long as the checks below let them through.
    for (const std::string& needed : c.needed)
      EXPECT_TRUE(built.count(needed)) << "./run " << c.argument << " does not build " << needed;
    for (const std::string& name : built) {
      // Matches from the start of the path, so tests/render is refused while a folder such as
      // src/tests would not be.
      const std::string& folder = graph.at(name).folder;
      EXPECT_FALSE(folder.rfind("tests", 0) == 0 || folder.rfind("bench", 0) == 0)
          << "./run " << c.argument << " builds " << name << " of " << folder;
      EXPECT_EQ(name.find("contact_sheet"), std::string::npos)
          << "./run " << c.argument << " builds the review sheet " << name;
    }
  }
}

}  // namespace
