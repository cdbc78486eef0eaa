#pragma once
// The distance each mission asks for, by the number of missions done so far.

#include <array>

namespace MissionTable {

inline constexpr std::array<int, 9> kScores{200, 350, 500, 700, 1000, 1200, 1500, 1700, 2000};
inline constexpr int kCount = static_cast<int>(kScores.size());

// The target of mission `done` (0 .. kCount - 1).
constexpr int score(int done) {
  return kScores[static_cast<std::size_t>(done)];
}

}  // namespace MissionTable
