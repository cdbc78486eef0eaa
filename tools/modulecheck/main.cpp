// check-modules ROOT LINK_GRAPH: fails (exit 1) when a source file of engine/,
// Classes/ or tools/ includes a module its row of the module table does not
// allow, or when no row holds it; or when CMake's link graph (LINK_GRAPH, the
// list cmake/ModuleLinks.cmake writes) disagrees with the table. Exit 2 when
// the table or the graph cannot be read.

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "IncludeCheck.h"
#include "LinkCheck.h"
#include "ModuleTable.h"

namespace {

std::optional<std::string> readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int fail(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "check-modules: %s: %s\n", what.c_str(), why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check-modules PROJECT_ROOT LINK_GRAPH\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto markdown = readText(root / "docs/architecture.md");
  const auto graphText = readText(argv[2]);
  if (!markdown) return fail("docs/architecture.md", "cannot be read");
  if (!graphText) return fail(argv[2], "cannot be read");
  std::string error;
  const auto table = modulecheck::ModuleTable::parse(*markdown, error);
  if (!table) return fail("docs/architecture.md", error);
  const auto targets = modulecheck::parseLinkGraph(*graphText, error);
  if (!targets) return fail(argv[2], error);

  const std::vector<std::string> folders = {"engine", "Classes", "tools"};
  auto findings = modulecheck::checkIncludes(root, folders, *table);
  for (const auto& finding : findings)
    std::fprintf(stderr, "check-modules: %s:%d: %s\n", finding.file.c_str(), finding.line,
                 finding.message.c_str());
  const auto linkFindings =
      modulecheck::checkLinks(*table, *targets, modulecheck::collectUses(root, folders, *table));
  for (const auto& finding : linkFindings)
    std::fprintf(stderr, "check-modules: target %s: %s\n", finding.file.c_str(),
                 finding.message.c_str());
  return findings.empty() && linkFindings.empty() ? 0 : 1;
}
