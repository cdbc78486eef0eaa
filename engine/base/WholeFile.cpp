/*
 * Opens a path once and makes every check on that descriptor, so the file examined is the file
 * read, even if the name is replaced meanwhile. `readWholeFile` refuses by type and by reported
 * size, then `readUpTo` enforces the limit again while reading, since the size can change in
 * between. Failures travel as text in `problem`, and `Descriptor` closes the file on every return.
 */
#include "engine/base/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // Only whole multiples are shortened: 67108864 gives "64 MiB", while 1572864 stays "1572864
  // bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string unreadable(int error) {
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Up to one byte beyond `maxBytes`, so that a file that grew since it was
// looked at is still found too large (or, given `cutShort`, cut at `maxBytes`).
bool readUpTo(int fd, std::size_t maxBytes, std::string& bytes, std::string& problem,
              bool* cutShort) {
  char buffer[1 << 16];
  // A file of exactly `maxBytes` passes: the loop runs once more, reads 0 and returns before the
  // limit code below.
  while (bytes.size() <= maxBytes) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      problem = unreadable(errno);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (cutShort) {
    // The last read may overshoot the limit by up to a whole buffer, so the surplus is trimmed.
    bytes.resize(maxBytes);
    *cutShort = true;
    return true;
  }
  problem = "is larger than " + sizeText(maxBytes);
  return false;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes,
                                         std::string& problem, Links links, bool* cutShort) {
  if (cutShort) *cutShort = false;
  // Not blocking: a pipe is refused below rather than waited on for ever.
  const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
  const Descriptor file(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow));
  if (file.get() < 0) {
    // Saved first, because building the message may itself change errno.
    const int reason = errno;
    problem = links == Links::Refuse && reason == ELOOP ? "is a symbolic link" : unreadable(reason);
    errno = reason;  // callers may tell a missing file from others
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    problem = unreadable(errno);
    return std::nullopt;
  }
  if (S_ISDIR(status.st_mode)) {
    problem = "is a folder, not a file";
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = "is not a regular file (a device, a pipe or a socket)";
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes && !cutShort) {
    problem = "is larger than " + sizeText(maxBytes);
    return std::nullopt;
  }
  std::string bytes;
  // Reserves no more than the limit, as a file about to be cut short may be far larger.
  bytes.reserve(std::min(static_cast<std::size_t>(status.st_size), maxBytes));
  if (!readUpTo(file.get(), maxBytes, bytes, problem, cutShort)) return std::nullopt;
  return bytes;
}

}  // namespace engine
