/*
 * Copies the saved progress to a temporary file named after the process and makes it the current
 * store; the destructor puts the former store back before it closes and deletes the copy.
 */
#include "App/ScratchProgress.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "Common/PrivateUserDefault.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

ScratchProgress::ScratchProgress(const std::string& savedStore) {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  path_ = (error ? fs::path("/tmp") : folder) /
          ("tarmaquest-replay-" + std::to_string(getpid()) + ".sqlite");
  // Process ids are reused, so a file left by an earlier process could otherwise pass for this
  // replay's progress when there is no saved store to copy.
  fs::remove(path_, error);
  if (fs::exists(savedStore, error) &&
      !fs::copy_file(savedStore, path_, fs::copy_options::overwrite_existing, error)) {
    engine::logWarning(
        "replay: the saved progress could not be copied (%s); the replay starts "
        "from a fresh one",
        error.message().c_str());
  }
  store_ = std::make_unique<engine::SettingsStore>(path_);
  previous_ = PrivateUserDefault::setStore(store_.get());
}

ScratchProgress::~ScratchProgress() {
  PrivateUserDefault::setStore(previous_);
  store_.reset();
  std::error_code error;
  fs::remove(path_, error);
  fs::remove(path_ + "-journal", error);
}
