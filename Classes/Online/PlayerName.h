#pragma once
// A player's name on the leaderboard: 1 to 24 letters, digits, spaces, '-',
// '_' or '.', neither beginning nor ending with a space. The game checks it
// before it is kept; the server checks it again.

#include <string>

namespace PlayerName {

inline constexpr std::size_t kMaxLength = 24;

bool isValid(const std::string& name);
// The system user's name as far as it is valid, else "Player".
std::string systemDefault();

}  // namespace PlayerName
