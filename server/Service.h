#pragma once
// The leaderboard's HTTP interface:
//   POST /runs[?daily=1]          {"token", "seed"[, "day"]}: a run's token and its seed
//   POST /runs/{token}?name=N&missions=M   the run's replay file as the body
//   GET  /boards/all[?character=C], /boards/daily[?day=D]   [{"name","score","character"}]
//   GET  /boards/daily/best[?day=D]  the daily road's best possible run (its steering
//                                    only once the day is over)
//   GET  /                          the boards' page
// A refusal is {"error": why} with its HTTP status, and is never ranked.

#include <atomic>
#include <memory>
#include <string>

#include "RateLimiter.h"
#include "Storage.h"

namespace httplib {
class Server;
}

namespace leaderboard {

struct ServiceConfig {
  int requestsPerMinute = 120;  // per client address; 0 for no limit
  int tokenLifetimeSeconds = 24 * 60 * 60;
  bool checkRealTime = true;  // off only for load tests on one machine's clock
  long long proofSteps = 90 * 60 * 10;
  std::size_t maxReplayBytes = std::size_t{4} << 20;
  int threads = 0;  // 0: one a core
};

class Service {
 public:
  Service(Storage& storage, ServiceConfig config);
  ~Service();
  // Binds `host`:`port` (0 picks a free port); answers the port, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(), from any thread.
  void serve();
  void stop();

 private:
  void route();
  Storage& storage_;
  ServiceConfig config_;
  RateLimiter limiter_;
  std::unique_ptr<httplib::Server> http_;
  std::atomic<long long> issued_{0};
};

}  // namespace leaderboard
