#pragma once
// The boards' web page: plain HTML and CSS, one column that fits a phone.
// Every text that came from a player is escaped.

#include <string>
#include <string_view>
#include <vector>

#include "Storage.h"

namespace leaderboard {

std::string escapeHtml(std::string_view text);

struct PageBoards {
  DailyRoad daily;
  std::vector<BoardRow> dailyRows;
  std::vector<BoardRow> allRows;
  int character = 0;         // the all-time board's character, 0 for all
  long long proofSteps = 0;  // how far the best possible run was proven, in steps of 1/90 s
};

std::string boardPage(const PageBoards& boards);

}  // namespace leaderboard
