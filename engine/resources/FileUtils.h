#pragma once
// Finding and reading files: search paths in order, then the writable directory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The per-user data folder `name` by the XDG rules: under $XDG_DATA_HOME when
// that is an absolute path (a relative one is ignored), else under
// $HOME/.local/share when HOME is an absolute path to an existing folder; "" when
// neither holds, so that no folder is made outside an existing home.
std::string dataFolderFor(const char* xdgDataHome, const char* home, const std::string& name);

// Makes `folder` (mode 0700) when missing and answers why it may not hold the
// user's data, or "" when it may: the folder must be a folder (no link), the
// user's own and writable by nobody else. The fallback folder lies in the shared
// temporary directory, where another user may have made it first.
std::string privateFolderProblem(const std::string& folder);

class FileUtils {
 public:
  static FileUtils& getInstance();

  // Relative names are looked up under each search path in order; an absolute
  // path or one that exists as given is used as it stands.
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Where relative search paths live (an installed game's asset folder, not the
  // working directory); "" keeps them relative to the working directory. The
  // search paths keep the names they were given, so a folder added later (the
  // language's) lands under the same root.
  void setAssetRoot(std::string path);
  const std::string& getAssetRoot() const { return assetRoot_; }

  // The full path of `name`, or "" when it is found nowhere.
  std::string fullPathForFilename(const std::string& name) const;
  // Changes whenever what a name is found as may change (search paths, asset
  // root, writable directory), so that what was found can be kept until then.
  std::uint64_t getLookupVersion() const { return lookupVersion_; }
  bool isFileExist(const std::string& name) const;

  // The whole file, or nothing (with a log line) when it is missing or unreadable.
  std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;
  std::optional<std::string> getStringFromFile(const std::string& name) const;

  // The name of the application's own data folder; the application gives it
  // before the writable directory is first asked for (the program's name until
  // then).
  void setApplicationName(std::string name);
  const std::string& getApplicationName() const { return applicationName_; }

  // The per-user data directory (dataFolderFor the environment's XDG_DATA_HOME
  // and HOME and the application's name, else a folder of the user's own in the
  // temporary directory), with a trailing slash; created on first use.
  // `setWritablePath` overrides it (tests point it at a scratch directory; ""
  // goes back to the default).
  std::string getWritablePath() const;
  void setWritablePath(std::string path);
  // Why the writable directory must not be used (the fallback folder is not
  // the user's own), or "": nothing may be written before this is checked.
  std::string getWritablePathProblem() const;

 private:
  std::string underAssetRoot(const std::string& directory) const;

  FileUtils();

  std::vector<std::string> searchPaths_;
  std::string assetRoot_;
  std::string applicationName_;
  bool writablePathGiven_ = false;
  mutable std::string writablePath_;
  mutable bool writablePathCreated_ = false;
  mutable std::string writablePathProblem_;
  std::uint64_t lookupVersion_ = 1;
};

}  // namespace engine
