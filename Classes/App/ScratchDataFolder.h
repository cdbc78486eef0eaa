#pragma once
// A replay is watched, not played: nothing its run books may reach the
// player's data. While one of these lives the data folder is a scratch folder
// of its own, whose saved progress is a copy of the player's; whatever the
// game or the host writes meanwhile (a play, a best and its picture, the
// leaderboard, tracking and achievement lines, shares) lands there, and the
// folder is removed after.

#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}

class ScratchDataFolder {
 public:
  // Copies `savedStore` (when it exists) into the scratch folder and installs
  // the copy and the folder.
  explicit ScratchDataFolder(const std::string& savedStore);
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string previousFolder_;
  std::unique_ptr<engine::SettingsStore> store_;
  engine::SettingsStore* previousStore_ = nullptr;
};
