/*
 * Turns leaderboard text into a map of best scores and back. Loading reads a bounded part of the
 * file, cuts it to whole lines and passes it to the parser, which walks it through views, so the
 * text read has to outlive the parsing. Saving formats the map and hands it over in a single
 * write. Read problems are logged here, while a failed save leaves its reason to the caller.
 */
#include "Common/LeaderboardFile.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/WholeFile.h"
#include "engine/storage/DurableFile.h"

namespace LeaderboardFile {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole number at the front of `text`, taken off it.
std::optional<int> takeNumber(std::string_view& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a minus sign but no plus, and a number too large for an int is an error, so
  // its line counts as damaged instead of being clamped.
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

std::optional<std::pair<int, int>> parseLine(std::string_view line) {
  std::string_view rest = trimmed(line);
  const auto board = takeNumber(rest);
  // The blank is required because "3-5" would otherwise read as board 3 with score -5.
  if (!board || rest.empty() || !isBlank(rest.front())) return std::nullopt;
  rest = trimmed(rest);
  const auto score = takeNumber(rest);
  if (!score || !rest.empty()) return std::nullopt;
  return std::pair{*board, *score};
}

}  // namespace

Boards parse(std::string_view text) {
  Boards boards;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (trimmed(line).empty()) continue;
    const auto entry = parseLine(line);
    if (!entry) {
      ++boards.skippedLines;
      continue;
    }
    auto [at, added] = boards.best.emplace(entry->first, entry->second);
    // emplace leaves an existing entry alone, so the higher score is put in here: 50, 80, 60 for
    // one board ends at 80.
    if (!added && at->second < entry->second) at->second = entry->second;
  }
  return boards;
}

std::string format(const std::map<int, int>& best) {
  std::string text;
  for (const auto& [board, score] : best)
    text.append(std::to_string(board)).append(" ").append(std::to_string(score)).append("\n");
  return text;
}

Boards load(const std::string& path) {
  std::string problem;
  bool cutShort = false;
  const auto text =
      engine::readWholeFile(path, kReadLimit, problem, engine::Links::Refuse, &cutShort);
  if (!text) {
    // errno must still hold what the failed read left, so no other call may come between.
    if (errno != ENOENT) engine::logWarning("leaderboard: %s %s", path.c_str(), problem.c_str());
    return {};
  }
  std::string_view lines = *text;
  if (cutShort) {
    // The whole lines of its first part; the line the limit cuts is not one.
    const auto lastNewline = lines.rfind('\n');
    // If "2 700" is cut to "2 7", dropping that tail keeps 7 from passing as a whole score;
    // without any newline nothing is kept.
    lines = lines.substr(0, lastNewline == std::string_view::npos ? 0 : lastNewline + 1);
    engine::logWarning("leaderboard: %s is larger than %zu bytes; only its first lines are read",
                       path.c_str(), kReadLimit);
  }
  Boards boards = parse(lines);
  if (boards.skippedLines > 0)
    engine::logWarning("leaderboard: %s: %d damaged lines skipped", path.c_str(),
                       boards.skippedLines);
  return boards;
}

bool save(const std::string& path, const std::map<int, int>& best, std::string& error) {
  return engine::writeFileWhole(path, format(best), error);
}

}  // namespace LeaderboardFile
