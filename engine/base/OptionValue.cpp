/*
 * Tests for null before building the view, then for empty and option-like text; `-5` passes as a
 * value, while `-h` does not.
 */
#include "engine/base/OptionValue.h"

namespace engine {

std::string optionValueProblem(std::string_view option, const char* value) {
  const std::string needs = std::string(option) + " needs a value";
  if (!value) return needs;
  const std::string_view text(value);
  if (text.empty()) return needs + ", not an empty one";
  if (text.starts_with("--") || text == "-h") return needs + ", not the option " + value;
  return {};
}

}  // namespace engine
