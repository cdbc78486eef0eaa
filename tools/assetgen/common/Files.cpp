/*
 * Replaces a file's whole content in one call and reports trouble once, at the end.
 */
#include "common/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

bool writeFile(const std::string& path, std::string_view bytes, const char* tool) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Stream failures stick, so this one test covers the open, the write and the flush.
  if (out.flush()) return true;
  std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
  return false;
}

}  // namespace assetgen
