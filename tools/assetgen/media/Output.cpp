/*
 * Turns the command line into an output folder and writes finished bytes to disk, telling callers
 * of wrong arguments or a failed write through the return value.
 */
#include "media/Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen::media {

std::optional<std::string> outputFolder(int argc, char** argv, const char* tool,
                                        const char* subfolder) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset dir>\n", tool);
    return std::nullopt;
  }
  std::string folder = std::string(argv[1]) + "/" + subfolder + "/";
  std::error_code error;
  // With an error code passed in, a file system failure does not throw; a folder that already
  // exists is no error.
  std::filesystem::create_directories(folder, error);
  return folder;
}

bool writeFile(const std::string& path, std::string_view bytes, const char* tool) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
  return false;
}

}  // namespace assetgen::media
