#include "engine/storage/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

constexpr int kCreateMode = 0644;

std::string reason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

bool fail(std::string& error, const std::string& what, const std::string& path, int code) {
  error = what + " " + path + ": " + reason(code);
  return false;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Every byte, through short writes and interruptions; 0 or the errno.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    if (wrote == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

// A rename or a new name is durable only once its folder is synced.
int syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int code = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return code;
}

// The temporary copy: written, synced and closed; 0 or the errno.
int writeTemporary(const std::string& temporary, std::string_view bytes) {
  // A leftover of a process killed before its rename; unlinked rather than
  // opened, so whatever stands at that name (a link included) is never written into.
  ::unlink(temporary.c_str());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kCreateMode);
  if (fd < 0) return errno;
  int code = writeAll(fd, bytes);
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  return code;
}

// The length of `fd` up to and with its last newline: what is left of its
// lines once a torn one at the end is cut off.
off_t endOfWholeLines(int fd, off_t size) {
  std::array<char, 4096> chunk{};
  for (off_t end = size; end > 0;) {
    const off_t start = end > static_cast<off_t>(chunk.size()) ? end - chunk.size() : 0;
    const ssize_t got = ::pread(fd, chunk.data(), static_cast<std::size_t>(end - start), start);
    if (got <= 0) return size;  // unreadable: leave it as it is
    for (ssize_t i = got; i > 0; --i)
      if (chunk[static_cast<std::size_t>(i - 1)] == '\n') return start + i;
    end = start;
  }
  return 0;
}

}  // namespace

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".part";
  if (const int code = writeTemporary(temporary, bytes); code != 0) {
    ::unlink(temporary.c_str());
    return fail(error, "cannot write", path, code);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return fail(error, "cannot replace", path, code);
  }
  if (const int code = syncFolder(folderOf(path)); code != 0)
    return fail(error, "cannot sync the folder of", path, code);
  return true;
}

bool appendLine(const std::string& path, std::string_view line, std::string& error) {
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kCreateMode);
  if (fd < 0) return fail(error, "cannot open", path, errno);
  struct stat status {};
  int code = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (code == 0 && !S_ISREG(status.st_mode)) code = EINVAL;
  const off_t whole = code == 0 ? endOfWholeLines(fd, status.st_size) : 0;
  if (code == 0 && whole != status.st_size && ::ftruncate(fd, whole) != 0) code = errno;
  std::string text;
  if (code == 0) {
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    code = writeAll(fd, text);
    // What went on of a line that did not go on whole is taken back.
    if (code != 0 && ::ftruncate(fd, whole) != 0) code = errno;
  }
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  ::close(fd);
  if (code == 0 && status.st_size == 0) code = syncFolder(folderOf(path));
  return code == 0 || fail(error, "cannot append to", path, code);
}

}  // namespace engine
