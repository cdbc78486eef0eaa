#pragma once
// One process at a time on a folder: an advisory lock on a small file in it,
// held while the object lives and let go by the system when the process ends,
// however it ends (a kill included), so a lock is never left behind.

#include <string>

namespace engine {

class FolderLock {
 public:
  // Tries once, without waiting, to take the lock of `folder` (its file `name`).
  FolderLock(const std::string& folder, const std::string& name);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool isHeld() const { return fd_ >= 0; }
  // Another process holds it. (When the lock file cannot be made at all, on a
  // read-only or full disk, neither this nor isHeld is true.)
  bool isHeldByAnother() const { return heldByAnother_; }

 private:
  int fd_ = -1;
  bool heldByAnother_ = false;
};

}  // namespace engine
