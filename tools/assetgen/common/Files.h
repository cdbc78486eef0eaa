#pragma once
// Writing a generated file.

#include <string>
#include <string_view>

namespace assetgen {

// Writes `bytes` to `path`, making its folder; false with a message naming
// `tool` on stderr when it cannot.
bool writeFile(const std::string& path, std::string_view bytes, const char* tool);

}  // namespace assetgen
