#pragma once
// The random texts of the service: a run's token, its seed, and the UTC day
// that names a daily road.

#include <cstdint>
#include <string>

namespace leaderboard {

// 128 random bits as 32 hexadecimal digits: unguessable, so a token cannot be
// taken by anyone but the player it was given to.
std::string newToken();
// A fresh seed for a run's stream (64 hexadecimal digits).
std::string newSeed();
// "2027-01-04" for a time in milliseconds since the epoch.
std::string utcDay(std::int64_t unixMillis);
std::int64_t nowMillis();

}  // namespace leaderboard
