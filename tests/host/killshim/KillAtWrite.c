/* Preloaded into the game for the kill sweep: counts every write, sync,
 * truncation, rename and unlink of a file in one folder (its log files aside)
 * and kills the process with SIGKILL just before the one numbered
 * TARMAQUEST_KILL_AT, as a power cut or the OOM killer would.
 *
 *   TARMAQUEST_KILL_DIR    the folder watched (an absolute path)
 *   TARMAQUEST_KILL_AT     the operation to die at (1 is the first); 0 counts only
 *   TARMAQUEST_KILL_TRACE  a file that gets one line an operation: its number,
 *                          its kind and its file (so a sweep knows how many there are)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static char watched[PATH_MAX];
static size_t watchedLength;
static long killAt;
static long operations;
static int traceFd = -1;

__attribute__((constructor)) static void setUp(void) {
  const char* dir = getenv("TARMAQUEST_KILL_DIR");
  if (!dir || !realpath(dir, watched)) return;
  watchedLength = strlen(watched);
  const char* at = getenv("TARMAQUEST_KILL_AT");
  killAt = at ? strtol(at, NULL, 10) : 0;
  const char* trace = getenv("TARMAQUEST_KILL_TRACE");
  if (trace) traceFd = (int)syscall(SYS_openat, AT_FDCWD, trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static int isWatched(const char* path) {
  if (watchedLength == 0 || !path || strncmp(path, watched, watchedLength) != 0) return 0;
  if (path[watchedLength] != '/' && path[watchedLength] != '\0') return 0;
  const size_t length = strlen(path);
  return !(length > 4 && strcmp(path + length - 4, ".log") == 0);
}

static int isWatchedFd(int fd, char* path) {
  if (watchedLength == 0 || fd < 0) return 0;
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t got = readlink(link, path, PATH_MAX - 1);
  if (got <= 0) return 0;
  path[got] = '\0';
  return isWatched(path);
}

static void count(const char* kind, const char* path) {
  const long n = __atomic_add_fetch(&operations, 1, __ATOMIC_SEQ_CST);
  if (traceFd >= 0) {
    char line[PATH_MAX + 64];
    const int length = snprintf(line, sizeof line, "%ld %s %s\n", n, kind, path);
    if (length > 0) syscall(SYS_write, traceFd, line, (size_t)length);
  }
  if (n == killAt) syscall(SYS_kill, getpid(), SIGKILL);
}

static void countFd(const char* kind, int fd) {
  char path[PATH_MAX];
  if (isWatchedFd(fd, path)) count(kind, path);
}

static void countAt(const char* kind, int dirFd, const char* name) {
  if (name && name[0] == '/') {
    if (isWatched(name)) count(kind, name);
    return;
  }
  char folder[PATH_MAX];
  if (dirFd == AT_FDCWD) {
    if (!getcwd(folder, sizeof folder)) return;
  } else if (!isWatchedFd(dirFd, folder)) {
    return;
  }
  char path[PATH_MAX];
  snprintf(path, sizeof path, "%s/%s", folder, name ? name : "");
  if (isWatched(path)) count(kind, path);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t size) {
  countFd("write", fd);
  return REAL(write)(fd, data, size);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  countFd("pwrite", fd);
  return REAL(pwrite)(fd, data, size, at);
}
ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
  countFd("pwrite", fd);
  return REAL(pwrite64)(fd, data, size, at);
}
ssize_t writev(int fd, const struct iovec* parts, int count) {
  countFd("writev", fd);
  return REAL(writev)(fd, parts, count);
}
int fsync(int fd) {
  countFd("fsync", fd);
  return REAL(fsync)(fd);
}
int fdatasync(int fd) {
  countFd("fdatasync", fd);
  return REAL(fdatasync)(fd);
}
int ftruncate(int fd, off_t length) {
  countFd("ftruncate", fd);
  return REAL(ftruncate)(fd, length);
}
int ftruncate64(int fd, off64_t length) {
  countFd("ftruncate", fd);
  return REAL(ftruncate64)(fd, length);
}
int rename(const char* from, const char* to) {
  countAt("rename", AT_FDCWD, to);
  return REAL(rename)(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  countAt("rename", toDir, to);
  return REAL(renameat)(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  countAt("rename", toDir, to);
  return REAL(renameat2)(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
  countAt("unlink", AT_FDCWD, path);
  return REAL(unlink)(path);
}
int unlinkat(int dirFd, const char* path, int flags) {
  countAt("unlink", dirFd, path);
  return REAL(unlinkat)(dirFd, path, flags);
}
