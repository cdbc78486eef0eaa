/*
 * Finds files by name, reads them whole and settles where the user's data is kept. Reads go
 * through fullPathForFilename, which tries the search paths, then the writable directory, then the
 * name as given. The writable directory is worked out on first need and kept in mutable members,
 * so even a const lookup may create it. Each setter that can change what a name is found as raises
 * lookupVersion_, which tells holders of earlier answers to drop them.
 */
#include "engine/resources/FileUtils.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty path stays empty: a slash alone would turn "here" into the root of the file system.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// The error_code form answers false instead of throwing when the path is missing or cannot be
// examined.
bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// The null test matters because getenv gives null for an unset variable.
bool isAbsolute(const char* path) {
  return path && path[0] == '/';
}

// The data folder, with the reason it must not be used in `problem` (only the
// fallback in the temporary directory can have one).
std::string defaultWritablePath(const std::string& name, std::string& problem) {
  std::string folder = dataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), name);
  if (!folder.empty()) return folder;
  std::error_code error;
  // The user id in the name gives each user a separate folder in the shared directory.
  folder = (fs::temp_directory_path(error) / (name + "-" + std::to_string(::getuid()))).string();
  problem = privateFolderProblem(folder);
  if (problem.empty())
    logWarning("FileUtils: neither XDG_DATA_HOME nor HOME names a usable folder; data goes to %s",
               folder.c_str());
  return folder;
}

}  // namespace

std::string dataFolderFor(const char* xdgDataHome, const char* home, const std::string& name) {
  // Unlike HOME, this folder need not exist yet: "/data" and "game" give "/data/game", which
  // getWritablePath creates.
  if (isAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/" + name;
  std::error_code error;
  if (isAbsolute(home) && fs::is_directory(home, error))
    return (fs::path(home) / ".local" / "share" / name).string();
  return {};
}

std::string privateFolderProblem(const std::string& folder) {
  // Making the folder first and judging it afterwards covers both cases: one that already stands
  // there is no error here, but must pass the same checks below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot make " + folder + ": " +
           std::error_code(errno, std::generic_category()).message();
  struct stat status {};
  // lstat looks at a link itself rather than its target, so a link to a folder fails the S_ISDIR
  // test.
  if (::lstat(folder.c_str(), &status) != 0)
    return "cannot use " + folder + ": " +
           std::error_code(errno, std::generic_category()).message();
  if (!S_ISDIR(status.st_mode)) return folder + " is not a folder (something else stands there)";
  if (status.st_uid != ::getuid())
    return folder + " belongs to another user (uid " + std::to_string(status.st_uid) + ")";
  // Only write permission counts: mode 0755 passes, 0775 does not.
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return folder + " is writable by other users";
  return {};
}

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  ++lookupVersion_;
  searchPaths_.clear();
  for (auto& path : paths) searchPaths_.push_back(withSlash(std::move(path)));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  ++lookupVersion_;
  auto entry = withSlash(path);
  if (front)
    searchPaths_.insert(searchPaths_.begin(), entry);
  else
    searchPaths_.push_back(entry);
}

void FileUtils::setAssetRoot(std::string path) {
  ++lookupVersion_;
  assetRoot_ = path.empty() ? std::string() : withSlash(std::move(path));
}

// Joined at each lookup rather than when stored, so a changed root applies to search paths added
// earlier.
std::string FileUtils::underAssetRoot(const std::string& directory) const {
  if (assetRoot_.empty() || fs::path(directory).is_absolute()) return directory;
  return assetRoot_ + directory;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  const fs::path given(name);
  if (given.is_absolute()) return isRegularFile(given) ? name : std::string();
  // The first match wins, so a file in a search path hides one of the same name in the writable
  // directory.
  for (const auto& directory : searchPaths_) {
    std::string candidate = underAssetRoot(directory) + name;
    if (isRegularFile(candidate)) return candidate;
  }
  const std::string writable = getWritablePath() + name;
  if (isRegularFile(writable)) return writable;
  return isRegularFile(given) ? name : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(
    const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) {
    logWarning("FileUtils: file not found: %s", name.c_str());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // In one read of the size the file has, not byte by byte: the atlas and the
  // sounds are read at launch.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  // Opening at the end makes tellg the file's size; a failed open or tellg leaves this empty, and
  // the stream test below refuses it. A file that really is empty passes and gives an empty
  // vector, not nothing.
  std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    logWarning("FileUtils: cannot read %s", path.c_str());
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
  auto bytes = getDataFromFile(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

FileUtils::FileUtils() : applicationName_(program_invocation_short_name) {}

void FileUtils::setApplicationName(std::string name) {
  ++lookupVersion_;
  applicationName_ = std::move(name);
  // A path set by setWritablePath does not contain the name and is kept; otherwise the cached
  // default is dropped, to be worked out again on the next request.
  if (writablePathGiven_) return;
  writablePath_.clear();
  writablePathCreated_ = false;
  writablePathProblem_.clear();
}

std::string FileUtils::getWritablePath() const {
  if (writablePath_.empty())
    writablePath_ = withSlash(defaultWritablePath(applicationName_, writablePathProblem_));
  // A folder with a problem is never created or used here, though its path is still returned.
  // After a failed creation the flag stays false, so the next call tries again.
  if (!writablePathCreated_ && writablePathProblem_.empty()) {
    std::error_code error;
    fs::create_directories(writablePath_, error);
    if (error)
      logWarning("FileUtils: cannot create %s: %s", writablePath_.c_str(), error.message().c_str());
    writablePathCreated_ = !error;
  }
  return writablePath_;
}

std::string FileUtils::getWritablePathProblem() const {
  // Called for its effect: the problem is known only once the default path has been worked out.
  getWritablePath();
  return writablePathProblem_;
}

void FileUtils::setWritablePath(std::string path) {
  ++lookupVersion_;
  writablePathProblem_.clear();
  // Read before the path is moved from. An empty path clears the flag and leaves writablePath_
  // empty, which makes getWritablePath return to the default.
  writablePathGiven_ = !path.empty();
  writablePath_ = withSlash(std::move(path));
  writablePathCreated_ = false;
}

}  // namespace engine
