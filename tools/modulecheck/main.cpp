// check-modules ROOT: fails (exit 1) when a source file of engine/, Classes/
// or tools/ includes a module its row of the module table does not allow, or
// when no row holds it; exit 2 when the table cannot be read.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "IncludeCheck.h"
#include "ModuleTable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check-modules PROJECT_ROOT\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::ifstream in(root / "docs/architecture.md");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const auto table = modulecheck::ModuleTable::parse(text.str(), error);
  if (!table) {
    std::fprintf(stderr, "check-modules: docs/architecture.md: %s\n", error.c_str());
    return 2;
  }
  const auto findings = modulecheck::checkIncludes(root, {"engine", "Classes", "tools"}, *table);
  for (const auto& finding : findings)
    std::fprintf(stderr, "check-modules: %s:%d: %s\n", finding.file.c_str(), finding.line,
                 finding.message.c_str());
  return findings.empty() ? 0 : 1;
}
