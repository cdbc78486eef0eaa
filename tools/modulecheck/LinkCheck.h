#pragma once
// Holds CMake's link graph (the list cmake/ModuleLinks.cmake writes) against
// the module table: each row's library exists and compiles exactly its row's
// sources; every target links only the modules its row allows; a row's
// library links each module its files include, PUBLIC exactly when one of
// its headers includes it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "IncludeCheck.h"
#include "ModuleTable.h"

namespace modulecheck {

struct Target {
  std::string name;
  std::string type;  // CMake's: STATIC_LIBRARY, INTERFACE_LIBRARY, EXECUTABLE ...
  std::vector<std::string> sources;
  std::vector<std::string> links;           // LINK_LIBRARIES
  std::vector<std::string> interfaceLinks;  // INTERFACE_LINK_LIBRARIES
};

// Answers nothing, with the reason in `error`, on a line it does not know.
std::optional<std::vector<Target>> parseLinkGraph(std::string_view text, std::string& error);

// A finding's `file` is the target (or the row's library) it is about.
std::vector<Finding> checkLinks(const ModuleTable& table, const std::vector<Target>& targets,
                                const std::map<std::string, ModuleUse>& uses);

}  // namespace modulecheck
