/*
 * Reads a file into one string in chunks of 64 KiB and gives up once the total passes the limit,
 * so the text never exceeds it by more than one chunk.
 */
#include "InputFile.h"

#include <filesystem>
#include <fstream>

std::optional<std::string> readInputFile(const std::string& path, const char* what,
                                         std::size_t maxBytes, std::string& error) {
  const std::string named = std::string(what) + " '" + path + "'";
  std::error_code ignored;
  // The overload with an error code does not throw; a missing path simply goes on to the open
  // below, which reports it.
  if (std::filesystem::is_directory(path, ignored)) {
    error = named + " is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + named;
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  // The last chunk is usually short, which makes read() fail although gcount() still has its
  // bytes. Without the second test the tail of the file would be lost.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() > maxBytes) {
      error = named + " is larger than " + std::to_string(maxBytes >> 20) + " MiB";
      return std::nullopt;
    }
  }
  if (file.bad()) {
    error = "cannot read " + named;
    return std::nullopt;
  }
  return text;
}
