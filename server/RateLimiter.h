#pragma once
// Requests a client address may make: a bucket of `perMinute` that fills
// again at that rate. Addresses not heard from for a while are forgotten.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace leaderboard {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // 0 lets every request through.
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
  bool allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point filled;
  };
  void forgetIdle(Clock::time_point now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace leaderboard
