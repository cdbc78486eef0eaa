// The desktop host's leaderboard file: any bytes, read as the host reads it.
// What it keeps must write out and read back as the same boards.

#include <string_view>

#include "Common/LeaderboardFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const std::string path = fuzz::writeScratch("leaderboard.txt", data, size);
  const LeaderboardFile::Boards boards = LeaderboardFile::load(path);
  const LeaderboardFile::Boards direct =
      LeaderboardFile::parse({reinterpret_cast<const char*>(data), size});
  if (size <= LeaderboardFile::kReadLimit && boards.best != direct.best) __builtin_trap();
  const LeaderboardFile::Boards again =
      LeaderboardFile::parse(LeaderboardFile::format(boards.best));
  if (again.best != boards.best || again.skippedLines != 0) __builtin_trap();
  return 0;
}
