#pragma once
// Where the service keeps its tokens, ranked runs and daily roads: SQLite (one
// file) or PostgreSQL (a shared database, for several servers), behind one
// interface. Every statement is prepared with parameters; no SQL is built from
// what a client sends. A failure of the database throws std::runtime_error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace leaderboard {

// A token handed out for one run, with the seed of its stream.
struct IssuedRun {
  std::string token;
  std::string seed;
  std::int64_t issuedMillis = 0;
  std::string day;  // the daily road's day, empty for an ordinary run
};

struct Claim {
  enum class State { Claimed, Used, Unknown };
  State state = State::Unknown;
  IssuedRun run;  // when claimed
};

struct RankedRun {
  std::string name;
  int score = 0;
  int character = 0;
  std::string day;  // as the token's
  std::int64_t rankedMillis = 0;
};

struct BoardRow {
  std::string name;
  int score = 0;
  int character = 0;
};

// One of the boards: every run, one day's road, or one character's runs
// (0 for any); each player's best run once.
struct BoardQuery {
  std::string day;
  int character = 0;
  int limit = 100;
};

// The road of one UTC day and how far a perfect driver gets on it.
struct DailyRoad {
  std::string day;
  std::string seed;
  int bestScore = 0;
  int bestCharacter = 1;
  std::string bestSteering;  // the proof's controller events, one a line
};

class Storage {
 public:
  virtual ~Storage() = default;
  virtual void issue(const IssuedRun& run) = 0;
  // Marks the token used and answers it as issued. Atomic: of two claims of
  // one token, one gets it.
  virtual Claim claim(const std::string& token) = 0;
  virtual void rank(const std::string& token, const RankedRun& run) = 0;
  // Whether the run of `token` is on the boards.
  virtual bool isRanked(const std::string& token) = 0;
  virtual std::vector<BoardRow> board(const BoardQuery& query) = 0;
  virtual std::optional<DailyRoad> daily(const std::string& day) = 0;
  // Keeps `road` unless its day has one; answers the day's road as kept.
  virtual DailyRoad keepDaily(const DailyRoad& road) = 0;
  // Forgets the tokens issued before `millis` that were never used.
  virtual void forgetTokensBefore(std::int64_t millis) = 0;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL, anything else is
// a SQLite file, made with its tables when new. PostgreSQL gets `connections`
// (0: one a core) for the service's threads to share.
std::unique_ptr<Storage> openStorage(const std::string& where, int connections = 0);

}  // namespace leaderboard
