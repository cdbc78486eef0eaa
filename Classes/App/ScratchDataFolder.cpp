#include "App/ScratchDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "Common/PrivateUserDefault.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own in the temporary directory, made with
// mkdtemp (mode 0700, a name nobody chose before).
std::string makeScratchFolder() {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  std::string pattern = ((error ? fs::path("/tmp") : temporary) / "tarmaquest-replay-XXXXXX");
  if (::mkdtemp(pattern.data())) return pattern;
  engine::logWarning("replay: no scratch folder could be made in %s", pattern.c_str());
  return {};
}

}  // namespace

ScratchDataFolder::ScratchDataFolder(const std::string& savedStore) : folder_(makeScratchFolder()) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  previousFolder_ = files.getWritablePath();
  // Without a folder of its own the replay still must not write the player's:
  // its store is then one that keeps what it is given in memory only.
  const fs::path store = folder_.empty() ? fs::path() : fs::path(folder_) / "settings.sqlite";
  std::error_code error;
  if (!store.empty() && fs::exists(savedStore, error) &&
      !fs::copy_file(savedStore, store, fs::copy_options::overwrite_existing, error)) {
    engine::logWarning(
        "replay: the saved progress could not be copied (%s); the replay starts "
        "from a fresh one",
        error.message().c_str());
  }
  if (!folder_.empty()) files.setWritablePath(folder_);
  store_ = std::make_unique<engine::SettingsStore>(store.string());
  previousStore_ = PrivateUserDefault::setStore(store_.get());
}

ScratchDataFolder::~ScratchDataFolder() {
  PrivateUserDefault::setStore(previousStore_);
  store_.reset();
  engine::FileUtils::getInstance().setWritablePath(previousFolder_);
  std::error_code error;
  if (!folder_.empty()) fs::remove_all(folder_, error);
}
