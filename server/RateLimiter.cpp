/*
 * Counts tokens per address and refills them from the time passed at each call, with no timer; one
 * mutex guards the buckets and the sweep.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace leaderboard {

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  const std::lock_guard lock(mutex_);
  forgetIdle(now);
  auto [entry, added] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
  Bucket& bucket = entry->second;
  const double minutes = std::chrono::duration<double>(now - bucket.filled).count() / 60.0;
  // At 30 a minute, 10 seconds add 5 tokens, capped at 30. The time moves on even for a refusal,
  // as it has been credited.
  bucket.tokens = std::min<double>(perMinute_, bucket.tokens + minutes * perMinute_);
  bucket.filled = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

// A bucket full again is the same as none.
void RateLimiter::forgetIdle(Clock::time_point now) {
  if (now - lastSweep_ < std::chrono::minutes(1)) return;
  lastSweep_ = now;
  std::erase_if(buckets_, [now](const auto& entry) {
    return now - entry.second.filled > std::chrono::minutes(1);
  });
}

}  // namespace leaderboard
