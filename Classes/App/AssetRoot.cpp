/*
 * Looks for the asset folder in order: the given name, the environment variable, then the build
 * folders around the loaded module and the executable. Each candidate must pass holdsAssets()
 * before it is returned.
 */
#include "App/AssetRoot.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace AssetRoot {
namespace {
namespace fs = std::filesystem;

// Empty stays empty; a slash added to it would name the root folder.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// build/lib/libtarmaquest.so or build/bin/<program> -> build/assets.
std::string besideFolderOf(const fs::path& file) {
  if (file.empty()) return {};
  std::error_code error;
  // Resolves symbolic links first, so a linked program leads to its real build folder.
  const fs::path real = fs::canonical(file, error);
  if (error) return {};
  return (real.parent_path().parent_path() / "assets").string();
}

// The file this code was loaded from: the game's library inside a host, the
// executable otherwise.
fs::path thisModule() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&find), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

fs::path thisExecutable() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : path;
}

}  // namespace

bool holdsAssets(const std::string& folder) {
  // With an error code, a folder that cannot be read counts as a "no" instead of throwing.
  std::error_code error;
  return !folder.empty() && fs::is_directory(fs::path(folder) / "images", error);
}

std::string find(const std::string& given) {
  std::string named = given;
  if (named.empty()) {
    // A variable that is set but empty counts as not set.
    if (const char* value = std::getenv(kEnvironmentVariable); value && *value) named = value;
  }
  if (!named.empty()) {
    if (holdsAssets(named)) return withSlash(named);
    engine::logWarning("AssetRoot: %s holds no game assets (no images folder)", named.c_str());
    return {};
  }
  for (const fs::path& origin : {thisModule(), thisExecutable()}) {
    const std::string candidate = besideFolderOf(origin);
    if (holdsAssets(candidate)) return withSlash(candidate);
  }
  engine::logWarning("AssetRoot: no assets beside the game's library or executable; set %s",
                     kEnvironmentVariable);
  return {};
}

}  // namespace AssetRoot
