#pragma once
// XML property lists (dict, array, string, integer, real, true, false) as Values.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// The top-level object of the property list in `text`; nothing (with a log line
// naming `name`) when the text is not a well-formed property list.
std::optional<Value> parsePropertyList(std::string_view text, const std::string& name);

}  // namespace engine
