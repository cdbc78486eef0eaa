/*
 * Keeps tokens, runs and daily roads through one SQLite connection guarded by one mutex. A public
 * method takes the lock, prepares a statement from the shared SQL, binds its parameters, steps it
 * and finalises it before the lock is released. Failures surface as std::runtime_error, which the
 * service turns into a 500. The mutex is not recursive, so a method must let go of it before it
 * calls another that locks.
 */
#include "SqliteStorage.h"

#include <sqlite3.h>

#include <stdexcept>

#include "StorageSql.h"

namespace leaderboard {
namespace {

// The message is that of the connection's latest failed call, so read it before another call on
// the same connection, while the lock is still held.
[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string("sqlite: ") + what + ": " + sqlite3_errmsg(db));
}

// One prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* text) : db_(db) {
    const std::string sql = sql::forSqlite(text);
    // A failed prepare leaves the statement null, so nothing leaks although the destructor does
    // not run after a throwing constructor.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
      fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, const std::string& text) {
    // Parameters count from 1, while the result columns read below count from 0. SQLITE_TRANSIENT
    // makes SQLite copy the text at once, so the caller's string may go before the step.
    check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value));
    return *this;
  }
  // True while there is a row to read.
  bool step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    // Anything but a row or a normal end throws, including a lock by another process that outlasts
    // the busy timeout.
    if (result != SQLITE_DONE) fail(db_, "step");
    return false;
  }
  std::string text(int column) const {
    // The text is fetched before its length, because the fetch may convert the value and so change
    // the byte count. NULL becomes an empty string.
    const auto* bytes = sqlite3_column_text(statement_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  void check(int result) {
    if (result != SQLITE_OK) fail(db_, "bind");
  }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

void execute(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle that holds the message, so the message is copied
    // before the close. The handle is null only when there was no memory for it, and closing null
    // does nothing.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("sqlite: cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  // A run answered as ranked is on the disk, even if the machine fails next.
  execute(db_, "PRAGMA journal_mode = WAL");
  // In WAL mode FULL syncs the log at each commit; NORMAL could lose the last commits in a power
  // cut.
  execute(db_, "PRAGMA synchronous = FULL");
  // The statements create only what does not exist yet, so opening an existing file keeps its
  // data.
  for (const char* statement : sql::kSchema) execute(db_, statement);
}

SqliteStorage::~SqliteStorage() {
  sqlite3_close(db_);
}

void SqliteStorage::issue(const IssuedRun& run) {
  const std::lock_guard lock(mutex_);
  // The temporary statement is finalised at the end of this expression, before the lock goes.
  Statement(db_, sql::kIssue)
      .bind(1, run.token)
      .bind(2, run.seed)
      .bind(3, run.issuedMillis)
      .bind(4, run.day)
      .step();
}

Claim SqliteStorage::claim(const std::string& token) {
  const std::lock_guard lock(mutex_);
  {
    Statement claim(db_, sql::kClaim);
    claim.bind(1, token);
    if (claim.step()) {
      Claim claimed{Claim::State::Claimed, {token, claim.text(0), claim.integer(1), claim.text(2)}};
      // Steps on to the end so that the UPDATE completes and commits before the claim is answered.
      while (claim.step()) {
      }
      return claimed;
    }
  }
  // The UPDATE found no unused token, so a row that exists now must be a used one; its presence
  // alone decides between Used and Unknown.
  Statement used(db_, sql::kTokenUsed);
  used.bind(1, token);
  return {used.step() ? Claim::State::Used : Claim::State::Unknown, {}};
}

void SqliteStorage::rank(const std::string& token, const RankedRun& run) {
  const std::lock_guard lock(mutex_);
  // The token is the primary key of runs, so ranking the same token twice throws instead of adding
  // a second row.
  Statement(db_, sql::kRank)
      .bind(1, token)
      .bind(2, run.name)
      .bind(3, std::int64_t{run.score})
      .bind(4, std::int64_t{run.character})
      .bind(5, run.day)
      .bind(6, run.rankedMillis)
      .step();
}

bool SqliteStorage::isRanked(const std::string& token) {
  const std::lock_guard lock(mutex_);
  Statement ranked(db_, sql::kIsRanked);
  ranked.bind(1, token);
  return ranked.step();
}

std::vector<BoardRow> SqliteStorage::board(const BoardQuery& query) {
  const std::lock_guard lock(mutex_);
  Statement board(db_, sql::kBoard);
  board.bind(1, query.day)
      .bind(2, std::int64_t{query.character})
      .bind(3, std::int64_t{query.limit});
  std::vector<BoardRow> rows;
  while (board.step())
    rows.push_back(
        {board.text(0), static_cast<int>(board.integer(1)), static_cast<int>(board.integer(2))});
  return rows;
}

std::optional<DailyRoad> SqliteStorage::daily(const std::string& day) {
  const std::lock_guard lock(mutex_);
  Statement daily(db_, sql::kDaily);
  daily.bind(1, day);
  if (!daily.step()) return std::nullopt;
  return DailyRoad{day, daily.text(0), static_cast<int>(daily.integer(1)),
                   static_cast<int>(daily.integer(2)), daily.text(3)};
}

DailyRoad SqliteStorage::keepDaily(const DailyRoad& road) {
  {
    // The lock covers the insert alone, because daily() below takes it again and would deadlock.
    // If two threads bring a road for the same day, the second insert changes nothing and both get
    // the first road back.
    const std::lock_guard lock(mutex_);
    Statement(db_, sql::kKeepDaily)
        .bind(1, road.day)
        .bind(2, road.seed)
        .bind(3, std::int64_t{road.bestScore})
        .bind(4, std::int64_t{road.bestCharacter})
        .bind(5, road.bestSteering)
        .step();
  }
  return daily(road.day).value_or(road);
}

void SqliteStorage::forgetTokensBefore(std::int64_t millis) {
  const std::lock_guard lock(mutex_);
  Statement(db_, sql::kForget).bind(1, millis).step();
}

}  // namespace leaderboard
