/*
 * Reads a list of CMake targets and checks it against the module table from both sides.
 * parseLinkGraph builds the targets; checkLinks then indexes them in a Graph, goes through the
 * rows that name a library, and after that through every target. Both passes use the Graph to turn
 * target names into rows, so a link is judged as a link between modules. The Graph holds a
 * reference to the table and pointers to the targets, so both must outlive it and stay unchanged.
 */
#include "LinkCheck.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace modulecheck {
namespace {

constexpr std::string_view kLinkOnly = "$<LINK_ONLY:";

// A static library's PRIVATE link shows in its interface as $<LINK_ONLY:name>.
std::string_view linkedName(std::string_view item, bool& linkOnly) {
  // back() is reached only after the prefix matched, so an empty item is never read. For
  // `$<LINK_ONLY:base>`, 17 characters with a prefix of 12, the 4 characters from 12 on give
  // `base`. The result is a view into `item` and lives no longer than its text.
  linkOnly = item.rfind(kLinkOnly, 0) == 0 && item.back() == '>';
  if (linkOnly) return item.substr(kLinkOnly.size(), item.size() - kLinkOnly.size() - 1);
  return item;
}

std::string quote(const std::string& name) {
  return "`" + name + "`";
}

class Graph {
 public:
  Graph(const ModuleTable& table, const std::vector<Target>& targets) : table_(table) {
    // Keeps the address of each element of the caller's vector; of two targets with one name the
    // later one stays.
    for (const auto& target : targets) byName_[target.name] = &target;
  }

  const Target* find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
  }

  // The row a target builds: the row naming it, else the one row holding all
  // its sources; nullptr for a target of no row or of several.
  const Module* moduleOf(const Target& target) const {
    if (const Module* named = table_.moduleOfLibrary(target.name)) return named;
    const auto rows = rowsOfSources(target);
    return rows.size() == 1 ? *rows.begin() : nullptr;
  }

  // Sources that no row holds are left out, so a target with files of one row and a generated file
  // outside the table still counts as that row's.
  std::set<const Module*> rowsOfSources(const Target& target) const {
    std::set<const Module*> rows;
    for (const auto& source : target.sources)
      if (const Module* row = table_.moduleOf(source)) rows.insert(row);
    return rows;
  }

  // The modules a target links directly, each with whether the link is
  // PUBLIC; a link to a target of no row (an aggregate such as `engine`) counts
  // as the links it passes on.
  std::map<const Module*, bool> linkedModules(const Target& target) const {
    // What the target passes on to its users. With links `base` and `net` and interface links
    // `net` and `$<LINK_ONLY:base>`, only `net` is exposed, so `net` comes out PUBLIC and `base`
    // PRIVATE.
    std::set<std::string> exposed;
    for (const auto& item : target.interfaceLinks) {
      bool linkOnly = false;
      const auto name = linkedName(item, linkOnly);
      if (!linkOnly) exposed.insert(std::string(name));
    }
    std::map<const Module*, bool> out;
    std::set<std::string> seen;
    for (const auto& item : target.links) add(item, exposed.count(item) > 0, out, seen);
    // Catches names that stand only in the interface list, which the loop over `links` did not
    // meet.
    for (const auto& name : exposed) add(name, true, out, seen);
    return out;
  }

 private:
  void add(std::string_view item, bool isPublic, std::map<const Module*, bool>& out,
           std::set<std::string>& seen) const {
    bool linkOnly = false;
    const Target* target = find(linkedName(item, linkOnly));
    if (!target) return;  // a third party's library or a linker flag
    if (const Module* module = moduleOf(*target)) {
      // A new entry starts as false, and once a route to the module is PUBLIC a later PRIVATE one
      // cannot undo it.
      out[module] = out[module] || isPublic;
      return;
    }
    // Only interface libraries are looked through. `seen` lets each be opened once, which also
    // ends the recursion when two of them link each other.
    if (target->type != "INTERFACE_LIBRARY" || !seen.insert(target->name).second) return;
    for (const auto& inner : target->interfaceLinks) {
      bool innerLinkOnly = false;
      linkedName(inner, innerLinkOnly);
      // A link stays PUBLIC only if each step on the way is. The item is handed on with its
      // wrapper, as the next call unwraps it again.
      add(inner, isPublic && !innerLinkOnly, out, seen);
    }
  }

  const ModuleTable& table_;
  std::map<std::string, const Target*> byName_;
};

// Compares one row's library with what the row's files need. A missing target ends the check,
// since there is nothing to compare. Only absent sources are looked for here; sources of other
// rows are found by checkTarget.
void checkRowLibrary(const Graph& graph, const Module& row, const ModuleUse& use,
                     std::vector<Finding>& findings) {
  const Target* library = graph.find(row.library);
  if (!library) {
    findings.push_back({row.library, 0,
                        "the module table names it as the library of " + quote(row.name) +
                            ", but CMake defines no such target"});
    return;
  }
  const std::set<std::string> compiled(library->sources.begin(), library->sources.end());
  for (const auto& source : use.sources)
    if (!compiled.count(source))
      findings.push_back(
          {row.library, 0,
           "does not compile " + source + ", which its row " + quote(row.name) + " holds"});
  const auto linked = graph.linkedModules(*library);
  // fromAny holds the headers' includes too, so this one loop covers both kinds. A linked module
  // that no file includes gets no finding here.
  for (const auto& name : use.fromAny) {
    const auto it = std::find_if(linked.begin(), linked.end(),
                                 [&](const auto& entry) { return entry.first->name == name; });
    if (it == linked.end()) {
      findings.push_back(
          {row.library, 0, "its files include " + quote(name) + ", but it does not link it"});
      continue;
    }
    // PUBLIC has to match header use exactly. If a header includes a module that is linked
    // PRIVATE, `exposed` is true and it->second false, so the second finding is made; the first is
    // the reverse case.
    const bool exposed = use.fromHeaders.count(name) > 0;
    if (it->second && !exposed)
      findings.push_back({row.library, 0,
                          "links " + quote(name) +
                              " PUBLIC, but none of its headers includes it: link it PRIVATE"});
    if (!it->second && exposed)
      findings.push_back({row.library, 0,
                          "a header of " + quote(row.name) + " includes " + quote(name) +
                              ", so it must link it PUBLIC"});
  }
}

void checkTarget(const Graph& graph, const ModuleTable& table, const Target& target,
                 std::vector<Finding>& findings) {
  const auto rows = graph.rowsOfSources(target);
  const Module* module = graph.moduleOf(target);
  // A row passes only if it is the target's own and either names no library or names this target.
  // So a second target built from a library's sources is reported even though moduleOf gives it
  // that row, and a target spread over several rows with none naming it is reported once for each
  // row.
  for (const Module* row : rows)
    if (row != module || (!row->library.empty() && row->library != target.name))
      findings.push_back(
          {target.name, 0,
           "compiles sources of " + quote(row->name) +
               (row->library.empty() ? std::string(", which it is not part of")
                                     : ", which are " + quote(row->library) + "'s")});
  // Without a row there is no list of allowed modules to hold the links against.
  if (!module) return;
  for (const auto& [to, isPublic] : graph.linkedModules(target))
    if (!table.allows(*module, *to))
      findings.push_back({target.name, 0,
                          "links " + quote(to->library.empty() ? to->name : to->library) + " (" +
                              quote(to->name) + "), which the row of " + quote(module->name) +
                              " does not allow (docs/architecture.md, the module table)"});
}

}  // namespace

// A `target NAME TYPE` line opens a target, and the source, link and interface lines after it
// belong to that target until the next one. The value is the rest of the line, so it may contain
// spaces.
std::optional<std::vector<Target>> parseLinkGraph(std::string_view text, std::string& error) {
  std::vector<Target> targets;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty()) continue;
    // Without a space `space` is npos: the whole line becomes the kind and the value stays empty,
    // which the test below rejects for anything but a target line.
    const auto space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (kind == "target") {
      const auto split = rest.find(' ');
      targets.push_back({rest.substr(0, split),
                         split == std::string::npos ? "" : rest.substr(split + 1),
                         {},
                         {},
                         {}});
      continue;
    }
    // Refusing a line before the first target is also what makes targets.back() valid below.
    if (targets.empty() || rest.empty() ||
        (kind != "source" && kind != "link" && kind != "interface")) {
      error = "line " + std::to_string(number) + ": not a target, source, link or interface line";
      return std::nullopt;
    }
    auto& target = targets.back();
    auto& list = kind == "source" ? target.sources
                 : kind == "link" ? target.links
                                  : target.interfaceLinks;
    list.push_back(rest);
  }
  return targets;
}

std::vector<Finding> checkLinks(const ModuleTable& table, const std::vector<Target>& targets,
                                const std::map<std::string, ModuleUse>& uses) {
  std::vector<Finding> findings;
  const Graph graph(table, targets);
  static const ModuleUse kNoUse;
  for (const auto& row : table.modules()) {
    if (row.library.empty()) continue;
    const auto use = uses.find(row.name);
    // A row with no files under the walked folders is checked against an empty use, so its library
    // must still exist as a target.
    checkRowLibrary(graph, row, use == uses.end() ? kNoUse : use->second, findings);
  }
  for (const auto& target : targets) checkTarget(graph, table, target, findings);
  return findings;
}

}  // namespace modulecheck
