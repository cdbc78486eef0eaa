/*
 * Runs the storage's statements over a fixed pool of PostgreSQL connections. Each method borrows
 * one through a Lease, hands its statement to transact, and reads the returned rows by column
 * position, so the order of columns in StorageSql.h matters here. The mutex guards just the idle
 * list, not the queries, so threads wait for each other only when the pool is empty. A method must
 * not hold two leases at once, or a pool of one would wait on itself forever.
 */
#include "PostgresStorage.h"

#include <pqxx/pqxx>

#include "StorageSql.h"

namespace leaderboard {

// A connection borrowed from the pool for one statement.
class PostgresStorage::Lease {
 public:
  explicit Lease(PostgresStorage& pool) : pool_(pool) {
    std::unique_lock lock(pool_.mutex_);
    // The condition is checked again after each wake, as another thread may have taken the
    // connection first.
    pool_.returned_.wait(lock, [this] { return !pool_.idle_.empty(); });
    connection_ = std::move(pool_.idle_.back());
    pool_.idle_.pop_back();
  }
  ~Lease() {
    {
      // The inner block frees the mutex before the notify, so the woken thread doesn't run
      // straight into a held lock.
      const std::lock_guard lock(pool_.mutex_);
      pool_.idle_.push_back(std::move(connection_));
    }
    pool_.returned_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pqxx::connection& operator*() { return *connection_; }

 private:
  PostgresStorage& pool_;
  std::unique_ptr<pqxx::connection> connection_;
};

namespace {

// Statements rerun on a connection the server closed (a restart of the
// database): libpqxx reconnects on the next use.
template <typename Work>
auto transact(pqxx::connection& connection, Work work) {
  // The work may run twice, so it must not change anything outside its transaction. The second try
  // isn't caught: if it fails too, the exception reaches the caller, as any other error does on
  // the first try.
  try {
    pqxx::work transaction(connection);
    auto result = work(transaction);
    transaction.commit();
    return result;
  } catch (const pqxx::broken_connection&) {
    pqxx::work transaction(connection);
    auto result = work(transaction);
    transaction.commit();
    return result;
  }
}

}  // namespace

PostgresStorage::PostgresStorage(const std::string& url, int connections) {
  for (int i = 0; i < connections; ++i) idle_.push_back(std::make_unique<pqxx::connection>(url));
  // The schema runs at each start, so its statements must accept tables that already exist.
  pqxx::work schema(*idle_.front());
  for (const char* statement : sql::kSchema) schema.exec(statement);
  schema.commit();
}

PostgresStorage::~PostgresStorage() = default;

void PostgresStorage::issue(const IssuedRun& run) {
  Lease lease(*this);
  transact(*lease, [&](pqxx::work& work) {
    return work.exec_params(sql::kIssue, run.token, run.seed, run.issuedMillis, run.day);
  });
}

Claim PostgresStorage::claim(const std::string& token) {
  Lease lease(*this);
  const pqxx::result rows =
      transact(*lease, [&](pqxx::work& work) { return work.exec_params(sql::kClaim, token); });
  // A returned row means this call claimed the token. No row may mean either used or unknown, and
  // the second query tells these apart.
  if (!rows.empty())
    return {Claim::State::Claimed,
            {token, rows[0][0].as<std::string>(), rows[0][1].as<std::int64_t>(),
             rows[0][2].as<std::string>()}};
  const pqxx::result used =
      transact(*lease, [&](pqxx::work& work) { return work.exec_params(sql::kTokenUsed, token); });
  return {used.empty() ? Claim::State::Unknown : Claim::State::Used, {}};
}

void PostgresStorage::rank(const std::string& token, const RankedRun& run) {
  Lease lease(*this);
  transact(*lease, [&](pqxx::work& work) {
    return work.exec_params(sql::kRank, token, run.name, run.score, run.character, run.day,
                            run.rankedMillis);
  });
}

bool PostgresStorage::isRanked(const std::string& token) {
  Lease lease(*this);
  // Whether a row came back is the whole answer; its content isn't read.
  return !transact(*lease, [&](pqxx::work& work) {
            return work.exec_params(sql::kIsRanked, token);
          }).empty();
}

std::vector<BoardRow> PostgresStorage::board(const BoardQuery& query) {
  Lease lease(*this);
  const pqxx::result rows = transact(*lease, [&](pqxx::work& work) {
    return work.exec_params(sql::kBoard, query.day, query.character, query.limit);
  });
  std::vector<BoardRow> board;
  for (const auto& row : rows)
    board.push_back({row[0].as<std::string>(), row[1].as<int>(), row[2].as<int>()});
  return board;
}

std::optional<DailyRoad> PostgresStorage::daily(const std::string& day) {
  Lease lease(*this);
  const pqxx::result rows =
      transact(*lease, [&](pqxx::work& work) { return work.exec_params(sql::kDaily, day); });
  if (rows.empty()) return std::nullopt;
  return DailyRoad{day, rows[0][0].as<std::string>(), rows[0][1].as<int>(), rows[0][2].as<int>(),
                   rows[0][3].as<std::string>()};
}

DailyRoad PostgresStorage::keepDaily(const DailyRoad& road) {
  {
    // This block gives the connection back before daily borrows one. Without it, a pool of one
    // would deadlock.
    Lease lease(*this);
    transact(*lease, [&](pqxx::work& work) {
      return work.exec_params(sql::kKeepDaily, road.day, road.seed, road.bestScore,
                              road.bestCharacter, road.bestSteering);
    });
  }
  // Reading back returns the row that was kept, which may be another server's; `road` itself is
  // the answer only if no row is found.
  return daily(road.day).value_or(road);
}

void PostgresStorage::forgetTokensBefore(std::int64_t millis) {
  Lease lease(*this);
  transact(*lease, [&](pqxx::work& work) { return work.exec_params(sql::kForget, millis); });
}

}  // namespace leaderboard
