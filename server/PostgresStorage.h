#pragma once
// The storage in PostgreSQL (libpqxx): a few connections shared by the
// service's threads, each statement in a transaction of its own. Several
// servers may share one database: a token is claimed by one statement.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "Storage.h"

namespace leaderboard {

class PostgresStorage final : public Storage {
 public:
  PostgresStorage(const std::string& url, int connections);
  ~PostgresStorage() override;

  void issue(const IssuedRun& run) override;
  Claim claim(const std::string& token) override;
  void rank(const std::string& token, const RankedRun& run) override;
  bool isRanked(const std::string& token) override;
  std::vector<BoardRow> board(const BoardQuery& query) override;
  std::optional<DailyRoad> daily(const std::string& day) override;
  DailyRoad keepDaily(const DailyRoad& road) override;
  void forgetTokensBefore(std::int64_t millis) override;

 private:
  class Lease;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace leaderboard
