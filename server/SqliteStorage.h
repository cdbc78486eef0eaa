#pragma once
// The storage in one SQLite file (WAL, every commit synced): one connection,
// one statement at a time.

#include <mutex>
#include <string>

#include "Storage.h"

struct sqlite3;

namespace leaderboard {

class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  void issue(const IssuedRun& run) override;
  Claim claim(const std::string& token) override;
  void rank(const std::string& token, const RankedRun& run) override;
  bool isRanked(const std::string& token) override;
  std::vector<BoardRow> board(const BoardQuery& query) override;
  std::optional<DailyRoad> daily(const std::string& day) override;
  DailyRoad keepDaily(const DailyRoad& road) override;
  void forgetTokensBefore(std::int64_t millis) override;

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace leaderboard
