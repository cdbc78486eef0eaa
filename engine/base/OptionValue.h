#pragma once
// The one rule of every command line here for an option's value: it must be
// there, not empty, and not another option (a value forgotten before the next
// option would otherwise be taken: `--log --verbose` writing a file named
// "--verbose").

#include <string>
#include <string_view>

namespace engine {

// Why `value` (nullptr: the command line ended) cannot be the value of
// `option`; "" when it can. A file whose name begins with "--" is still
// reached as "./--name".
std::string optionValueProblem(std::string_view option, const char* value);

}  // namespace engine
