#pragma once
// The desktop host's local leaderboard, "board score" a line. The host keeps it
// beside the saved progress and reads it at its first score of a run; the file
// is the player's, so a damaged line costs that line, never the others.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace LeaderboardFile {

// More than any real leaderboard holds: a larger file is read up to here (the
// whole lines in it), so a huge file cannot take the host's memory.
inline constexpr std::size_t kReadLimit = 1 << 20;

struct Boards {
  std::map<int, int> best;  // board -> best score
  int skippedLines = 0;     // lines that were not two numbers (blank ones aside)
};

// Every line of two whole numbers (space or tab apart, trailing spaces and a
// carriage return allowed) counts; a board named twice keeps its higher score.
// A last line without its newline counts too when it reads whole.
Boards parse(std::string_view text);

// The file's text for `best`, one line a board in board order, each ending in a newline.
std::string format(const std::map<int, int>& best);

// The boards of the file at `path` (missing: none); what could not be read is
// logged, a line at most per reason.
Boards load(const std::string& path);

// Writes `best` whole over `path`; false with the reason.
bool save(const std::string& path, const std::map<int, int>& best, std::string& error);

}  // namespace LeaderboardFile
