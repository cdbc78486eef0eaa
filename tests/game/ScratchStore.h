#pragma once
// A settings store in a folder of its own for one test, installed as the store
// of saved progress while it lives.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/PrivateUserDefault.h"
#include "engine/storage/SettingsStore.h"

class ScratchStore {
 public:
  // `openNow` false leaves the store closed until open(), for tests that must
  // not hold it open across a fork.
  explicit ScratchStore(const std::string& name, bool openNow = true)
      : dir_(std::filesystem::temp_directory_path() /
             ("progress-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (openNow) open();
  }
  ~ScratchStore() {
    PrivateUserDefault::setStore(previous_);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  engine::SettingsStore& open() {
    store_ = std::make_unique<engine::SettingsStore>(path());
    engine::SettingsStore* before = PrivateUserDefault::setStore(store_.get());
    if (!installed_) previous_ = before;
    installed_ = true;
    return *store_;
  }
  engine::SettingsStore& store() { return *store_; }
  std::string path() const { return (dir_ / "settings.sqlite").string(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::SettingsStore> store_;
  engine::SettingsStore* previous_ = nullptr;
  bool installed_ = false;
};
