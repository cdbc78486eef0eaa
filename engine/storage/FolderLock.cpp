/*
 * Takes a flock on the lock file and keeps its descriptor open as the lock itself.
 */
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FolderLock::FolderLock(const std::string& folder, const std::string& name) {
  const std::string path =
      folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return;
  }
  // Read errno before close can overwrite it; other flock failures leave both queries false.
  heldByAnother_ = errno == EWOULDBLOCK;
  ::close(fd);
}

FolderLock::~FolderLock() {
  // Closing releases the lock; the file stays, since unlinking could let two processes lock
  // different files.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
