/*
 * Backs the fuzz targets with state set up once per process, on first use, in function-local
 * statics: the log sink, the scratch folder and the asset path. Inputs written to disk all go
 * through the scratch folder, which an exit handler deletes.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace fuzz {
namespace fs = std::filesystem;

void quietLog() {
  static const bool installed = [] {
    engine::setLogSink([](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Assert) return;
      // The view need not end in a null, so its length is passed as the precision.
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      std::abort();
    });
    return true;
  }();
  (void)installed;
}

// Never destroyed: the exit handler that removes the folder runs after every
// static object is gone.
const std::string& scratchFolder() {
  static const std::string& folder = *new std::string([] {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzing processes that run side by side out of each other's files.
    const fs::path path = base / ("tarmaquest-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path, error);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratchFolder(), ignored);
    });
    return path.string() + "/";
  }());
  return folder;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = scratchFolder() + name;
  // The stream is a temporary: it is flushed and closed at the end of this statement, before a
  // loader opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

const std::string& assetFolder() {
  static const std::string folder = [] {
    // A variable set to an empty string counts as unset.
    if (const char* assets = std::getenv("TARMAQUEST_ASSETS"); assets && *assets)
      return std::string(assets);
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return (executable.parent_path().parent_path() / "assets").string();
  }();
  return folder;
}

}  // namespace fuzz
