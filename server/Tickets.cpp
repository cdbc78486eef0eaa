/*
 * Makes tokens and seeds from libsodium's random bytes, and reads the system clock for the times
 * and UTC days stored with them.
 */
#include "Tickets.h"

#include <sodium.h>

#include <array>
#include <chrono>
#include <ctime>

#include "Game/Replay/RunRandom.h"

namespace leaderboard {

std::string newToken() {
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // Two digits for each of 16 bytes, plus the terminating zero that sodium_bin2hex writes and the
  // returned string leaves out.
  std::array<char, 33> text{};
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  return std::string(text.data(), 32);
}

std::string newSeed() {
  StreamSeed seed{};
  randombytes_buf(seed.data(), seed.size());
  return streamSeedText(seed);
}

std::string utcDay(std::int64_t unixMillis) {
  // Whole seconds suffice for a day: 86400000 ms give 86400 s, hence "1970-01-02".
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

std::int64_t nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace leaderboard
