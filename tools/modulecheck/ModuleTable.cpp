/*
 * Parses the markdown table into rows and answers which row holds a path or a library and which
 * row may include which. parse first gathers all rows, then checks the names between them, then
 * looks for cycles; a table comes back only if every step passes. The lookups return pointers into
 * the table's own rows, so they are good only while that table lives.
 */
#include "ModuleTable.h"

#include <algorithm>
#include <sstream>

namespace modulecheck {
namespace {

constexpr std::string_view kHeader = "| Module | Library | Holds | May include |";

// Takes the text between neighbouring pipes, blanks included: "| `a` | b |" gives two cells. Each
// closing pipe opens the next cell, and text after the last pipe is dropped.
std::vector<std::string> cells(std::string_view row) {
  std::vector<std::string> out;
  std::size_t start = row.find('|');
  while (start != std::string_view::npos) {
    const std::size_t end = row.find('|', start + 1);
    if (end == std::string_view::npos) break;
    out.emplace_back(row.substr(start + 1, end - start - 1));
    start = end;
  }
  return out;
}

// The backticked words of a cell, in order.
std::vector<std::string> quoted(const std::string& cell) {
  std::vector<std::string> out;
  std::size_t open = cell.find('`');
  while (open != std::string::npos) {
    const std::size_t close = cell.find('`', open + 1);
    // A backtick without a partner ends the search, and the words found so far are kept.
    if (close == std::string::npos) break;
    out.push_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return out;
}

bool isPrefixPath(std::string_view prefix, std::string_view path) {
  if (path.substr(0, prefix.size()) != prefix) return false;
  if (path.size() == prefix.size()) return true;
  // The next character must end the name: `engine/base` holds engine/base/Log.h and engine/base.h,
  // but not engine/baseline/X.h, where it is an `l`.
  const char next = path[prefix.size()];
  return next == '/' || next == '.';  // a folder, or a file stem's extension
}

// A ring of rows that may include each other, as "`a` -> `b` -> `a`", or ""
// when there is none: modules in a cycle are one module in all but name.
std::string findCycle(const std::vector<Module>& modules) {
  std::map<std::string, const Module*> byName;
  for (const auto& module : modules) byName[module.name] = &module;
  // Open marks the rows on the current path, Done those fully searched without a ring. New comes
  // first so that marks[...] gives it to a row not met before.
  enum class Mark { New, Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string ring;
  auto visit = [&](auto& self, const Module& module) -> bool {
    marks[module.name] = Mark::Open;
    path.push_back(module.name);
    for (const auto& next : module.mayInclude) {
      if (next == module.name) continue;
      const Mark mark = marks[next];
      if (mark == Mark::Open) {
        // The ring starts where `next` stands in the path, not at the path's start: with a -> b ->
        // c and c naming b, the text is `b` -> `c` -> `b`, without a.
        auto from = std::find(path.begin(), path.end(), next);
        for (; from != path.end(); ++from) ring += "`" + *from + "` -> ";
        ring += "`" + next + "`";
        return true;
      }
      // at() relies on parse having refused names without a row before it calls findCycle.
      if (mark == Mark::New && self(self, *byName.at(next))) return true;
    }
    path.pop_back();
    marks[module.name] = Mark::Done;
    return false;
  };
  for (const auto& module : modules)
    if (marks[module.name] == Mark::New && visit(visit, module)) return ring;
  return "";
}

}  // namespace

std::optional<ModuleTable> ModuleTable::parse(std::string_view markdown, std::string& error) {
  ModuleTable table;
  std::istringstream lines{std::string(markdown)};
  std::string line;
  bool inTable = false;
  int number = 0;
  // Held back with their line numbers until all rows are known, because a row may name one further
  // down. Entry i belongs to modules_[i], so both lists must grow together.
  std::vector<std::pair<int, std::vector<std::string>>> includes;
  while (std::getline(lines, line)) {
    ++number;
    if (!inTable) {
      inTable = line.rfind(kHeader, 0) == 0;
      continue;
    }
    if (line.rfind("|---", 0) == 0) continue;
    // The first line that does not start with a pipe ends the table; nothing after it is read.
    if (line.empty() || line[0] != '|') break;
    const auto row = cells(line);
    const auto paths = row.empty() ? std::vector<std::string>{} : quoted(row[0]);
    // The cell is read only when there are four; a cell without backticks means the row has no
    // library.
    const auto library = row.size() == 4 ? quoted(row[1]) : std::vector<std::string>{};
    if (row.size() != 4 || paths.empty() || library.size() > 1) {
      error = "line " + std::to_string(number) + ": a row needs four cells, the first naming " +
              "the module's paths in backticks, the second at most one library";
      return std::nullopt;
    }
    table.modules_.push_back({paths.front(), paths, library.empty() ? "" : library.front(), {}});
    includes.emplace_back(number, quoted(row[3]));
  }
  if (table.modules_.empty()) {
    error = "no module table (a table headed \"" + std::string(kHeader) + "\")";
    return std::nullopt;
  }
  std::set<std::string> names;
  std::set<std::string> libraries;
  for (const auto& module : table.modules_) {
    names.insert(module.name);
    // A library may serve one row only, since moduleOfLibrary answers with a single row.
    if (!module.library.empty() && !libraries.insert(module.library).second) {
      error = "`" + module.library + "` is the library of two rows";
      return std::nullopt;
    }
  }
  for (std::size_t i = 0; i < includes.size(); ++i) {
    for (const auto& name : includes[i].second) {
      if (!names.count(name)) {
        error = "line " + std::to_string(includes[i].first) + ": `" + name +
                "` is not the first path of any row";
        return std::nullopt;
      }
      table.modules_[i].mayInclude.insert(name);
    }
  }
  const std::string cycle = findCycle(table.modules_);
  if (!cycle.empty()) {
    error = "the rows include each other in a cycle: " + cycle;
    return std::nullopt;
  }
  return table;
}

const Module* ModuleTable::moduleOf(std::string_view path) const {
  const Module* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& module : modules_)
    for (const auto& prefix : module.paths)
      if (prefix.size() > bestLength && isPrefixPath(prefix, path)) {
        best = &module;
        bestLength = prefix.size();
      }
  return best;
}

const Module* ModuleTable::moduleOfLibrary(std::string_view library) const {
  // Rows without a library are passed over, so an empty name matches none of them.
  for (const auto& module : modules_)
    if (!module.library.empty() && module.library == library) return &module;
  return nullptr;
}

bool ModuleTable::allows(const Module& from, const Module& to) const {
  // Sameness is judged by address, so both rows must come from the same table. Permission is not
  // passed on: a may include b and b may include c without a being allowed c.
  return &from == &to || from.mayInclude.count(to.name) > 0;
}

}  // namespace modulecheck
