#pragma once
// A replay is watched, not played: what its run books (a play, a mission, a
// new best) must not reach the player's saved progress. While one of these
// lives, the saved progress is a scratch copy of the real store, removed after.

#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}

class ScratchProgress {
 public:
  // Copies `savedStore` (when it exists) and installs the copy.
  explicit ScratchProgress(const std::string& savedStore);
  ~ScratchProgress();
  ScratchProgress(const ScratchProgress&) = delete;
  ScratchProgress& operator=(const ScratchProgress&) = delete;

 private:
  std::string path_;
  std::unique_ptr<engine::SettingsStore> store_;
  engine::SettingsStore* previous_ = nullptr;
};
