#pragma once
// The module table of docs/architecture.md read as data: each row names one
// module (one or more folders or file stems, in backticks), the library that
// builds it (none for a row of several targets or of files not built here)
// and the modules it may include. A file belongs to the module of the longest row path that is a
// prefix of its own path, so a file stem can sit apart from its folder.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace modulecheck {

struct Module {
  std::string name;                // its first path, as the table writes it
  std::vector<std::string> paths;  // folders ("engine/base") or file stems
  std::string library;             // its CMake target, or empty
  std::set<std::string> mayInclude;
};

class ModuleTable {
 public:
  // Reads every row of the markdown table headed
  // "| Module | Library | Holds | May include |".
  // Answers nothing, with the reason in `error`, when a row is malformed or
  // names a module no row defines.
  static std::optional<ModuleTable> parse(std::string_view markdown, std::string& error);

  // The module that holds `path` (relative to the project root), or nullptr.
  const Module* moduleOf(std::string_view path) const;
  // The module whose row names `library`, or nullptr.
  const Module* moduleOfLibrary(std::string_view library) const;
  bool allows(const Module& from, const Module& to) const;
  const std::vector<Module>& modules() const { return modules_; }

 private:
  std::vector<Module> modules_;
};

}  // namespace modulecheck
