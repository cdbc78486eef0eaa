#pragma once
// What every generator does with its command line and its files.

#include <optional>
#include <string>

namespace assetgen::media {

// "<asset dir>/<subfolder>/" from the tool's one argument, created. Nothing,
// after a usage line on stderr, when the arguments are wrong.
std::optional<std::string> outputFolder(int argc, char** argv, const char* tool,
                                        const char* subfolder);

}  // namespace assetgen::media
