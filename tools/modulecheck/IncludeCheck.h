#pragma once
// Walks the project's own sources and checks every quoted include against the
// module table: an include that crosses into a module its row does not name,
// an include of a project path that finds no file, and a source file that no
// row holds are reported.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModuleTable.h"

namespace modulecheck {

struct Finding {
  std::string file;  // relative to the root
  int line = 0;      // 0 for a file no module holds
  std::string message;
};

// `folders` are the top folders to walk (relative to `root`).
std::vector<Finding> checkIncludes(const std::filesystem::path& root,
                                   const std::vector<std::string>& folders,
                                   const ModuleTable& table);

// What one module's files are and what they include of other modules.
struct ModuleUse {
  std::set<std::string> sources;      // its .cpp/.cc files, relative to the root
  std::set<std::string> fromHeaders;  // modules its headers include
  std::set<std::string> fromAny;      // modules any of its files includes
};

// By module name, for every module that holds a file under `folders`.
std::map<std::string, ModuleUse> collectUses(const std::filesystem::path& root,
                                             const std::vector<std::string>& folders,
                                             const ModuleTable& table);

}  // namespace modulecheck
