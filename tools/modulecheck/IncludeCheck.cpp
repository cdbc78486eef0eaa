/*
 * Walks folders for source files, picks the quoted includes out of each line by line, and resolves
 * each one first to a file and then to a row of the module table. Both public functions share that
 * path: checkIncludes turns the result into findings, collectUses into sets per module that the
 * link check reads. Rows are passed around as pointers into the caller's table and compared by
 * address, so one table must serve a whole call. Nothing is kept between calls.
 */
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace modulecheck {
namespace fs = std::filesystem;
namespace {

bool isSource(const fs::path& path) {
  const auto extension = path.extension();
  return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

// Only blanks may stand before `#include`. With two leading blanks and `#include "a/B.h"`, `at` is
// 2, `open` 11 and `close` 17, so the 5 characters from 12 on come back. A line with no pair of
// quotes after the directive gives nothing.
std::optional<std::string> quotedInclude(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, 8, "#include") != 0) return std::nullopt;
  const std::size_t open = line.find('"', at + 8);
  const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return std::nullopt;
  return line.substr(open + 1, close - open - 1);
}

// Where an include resolves, relative to the root: from the root itself
// ("engine/..."), from the game's include root, beside the including file, or
// from the top of the including tool; nothing for a third party's header.
std::optional<std::string> resolve(const fs::path& root, const std::string& file,
                                   const std::string& include) {
  const fs::path from = fs::path(file).parent_path();
  // Order counts: the first candidate that is a file wins, so a path found from the root hides one
  // of the same name beside the including file.
  std::vector<fs::path> candidates = {include, fs::path("Classes") / include, from / include};
  if (file.rfind("tools/", 0) == 0) {
    const fs::path path(file);
    auto part = path.begin();
    // For tools/modulecheck/main.cpp this gives tools/modulecheck. The prefix test above makes
    // sure there is a second part to read.
    const fs::path tool = fs::path(*part) / *std::next(part);
    candidates.push_back(tool / include);
  }
  std::error_code error;
  for (const auto& candidate : candidates)
    if (fs::is_regular_file(root / candidate, error))
      return (candidate.lexically_normal()).generic_string();
  return std::nullopt;
}

struct Include {
  int line = 0;
  std::string text;
  const Module* to = nullptr;  // the module it resolves into; nullptr: no file
};

// An include whose first folder is one of the project's own ("engine/...",
// "Game/..."): when it finds no file, it names a file that moved or went.
bool namesProjectFolder(const fs::path& root, const std::string& include) {
  const auto slash = include.find('/');
  if (slash == std::string::npos) return false;
  const std::string first = include.substr(0, slash);
  std::error_code error;
  return fs::is_directory(root / first, error) || fs::is_directory(root / "Classes" / first, error);
}

std::vector<Include> includesOf(const fs::path& root, const std::string& file,
                                const ModuleTable& table) {
  std::vector<Include> out;
  std::ifstream in(root / file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto include = quotedInclude(line);
    if (!include) continue;
    const auto target = resolve(root, file, *include);
    // Three outcomes: a file held by a row is kept with that row, a project path without a file is
    // kept with nullptr, and the rest is dropped. A file that exists but has no row is dropped
    // too, since checkIncludes reports such a file itself when it walks it.
    const Module* to = target ? table.moduleOf(*target) : nullptr;
    if (to || (!target && namesProjectFolder(root, *include)))
      out.push_back({number, *include, to});
  }
  return out;
}

std::vector<std::string> sourceFiles(const fs::path& root,
                                     const std::vector<std::string>& folders) {
  std::vector<std::string> files;
  for (const auto& folder : folders) {
    std::error_code error;
    // A folder that cannot be opened sets `error`, which ends its loop at once; the next folder is
    // still walked.
    for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
         it.increment(error))
      if (it->is_regular_file() && isSource(it->path()))
        files.push_back(fs::relative(it->path(), root).generic_string());
  }
  // Directory order is unspecified, so sorting keeps the findings in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  return files;
}

bool isHeader(const std::string& file) {
  const auto extension = fs::path(file).extension();
  return extension == ".h" || extension == ".hpp";
}

}  // namespace

std::vector<Finding> checkIncludes(const fs::path& root, const std::vector<std::string>& folders,
                                   const ModuleTable& table) {
  std::vector<Finding> findings;
  for (const auto& file : sourceFiles(root, folders)) {
    const Module* module = table.moduleOf(file);
    if (!module) {
      findings.push_back({file, 0, "no row of the module table holds this file"});
      continue;
    }
    // The null test has to come before allows, which takes the row by reference.
    for (const auto& include : includesOf(root, file, table))
      if (!include.to)
        findings.push_back(
            {file, include.line, "includes " + include.text + ", which is no file of the project"});
      else if (!table.allows(*module, *include.to))
        findings.push_back({file, include.line,
                            "includes " + include.text + ": `" + module->name +
                                "` may not include `" + include.to->name +
                                "` (docs/architecture.md, the module table)"});
  }
  return findings;
}

std::map<std::string, ModuleUse> collectUses(const fs::path& root,
                                             const std::vector<std::string>& folders,
                                             const ModuleTable& table) {
  std::map<std::string, ModuleUse> uses;
  for (const auto& file : sourceFiles(root, folders)) {
    const Module* module = table.moduleOf(file);
    if (!module) continue;
    // Indexing creates the entry, so a module whose files include nothing from others still
    // appears, with empty sets.
    auto& use = uses[module->name];
    if (!isHeader(file)) use.sources.insert(file);
    for (const auto& include : includesOf(root, file, table)) {
      // Includes within the module itself are no links. What passes goes into fromAny, and from a
      // header into fromHeaders as well, so fromHeaders is always a subset of fromAny.
      if (!include.to || include.to == module) continue;
      use.fromAny.insert(include.to->name);
      if (isHeader(file)) use.fromHeaders.insert(include.to->name);
    }
  }
  return uses;
}

}  // namespace modulecheck
