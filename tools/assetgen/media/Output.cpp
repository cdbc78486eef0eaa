/*
 * Builds a generator's output path, ending in a slash so that callers can append a file name
 * directly.
 */
#include "media/Output.h"

#include <cstdio>
#include <filesystem>

namespace assetgen::media {

std::optional<std::string> outputFolder(int argc, char** argv, const char* tool,
                                        const char* subfolder) {
  // The program's own name counts, so 2 means one argument.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset dir>\n", tool);
    return std::nullopt;
  }
  std::string folder = std::string(argv[1]) + "/" + subfolder + "/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace assetgen::media
