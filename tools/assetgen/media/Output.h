#pragma once
// What every generator does with its command line and its files.

#include <optional>
#include <string>
#include <string_view>

namespace assetgen::media {

// "<asset dir>/<subfolder>/" from the tool's one argument, created. Nothing,
// after a usage line on stderr, when the arguments are wrong.
std::optional<std::string> outputFolder(int argc, char** argv, const char* tool,
                                        const char* subfolder);

// Writes `bytes` to `path`; false with a message naming `tool` on failure.
bool writeFile(const std::string& path, std::string_view bytes, const char* tool);

}  // namespace assetgen::media
