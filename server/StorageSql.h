/*
 * Holds the SQL that a storage runs by position: callers bind parameters in the numbered order and
 * read columns in the order selected, so a change to either order must be made in the storage code
 * too. A token row starts unused, is marked by the claim and stays afterwards, while its run gets
 * a separate row under the same token. An empty day or a character of 0 switches off that filter
 * of the board.
 */
#pragma once
// The schema and statements both databases share; parameters are numbered
// ($1 in PostgreSQL, ?1 in SQLite: `forSqlite` turns one into the other).

#include <string>

namespace leaderboard::sql {

// Run in this order at each opening, so a table comes before its indexes. IF NOT EXISTS leaves an
// older table as it is: a column added here does not reach an existing database.
inline constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, seed TEXT NOT NULL, "
    "issued_ms BIGINT NOT NULL, day TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS runs (token TEXT PRIMARY KEY, name TEXT NOT NULL, "
    "score INTEGER NOT NULL, player_type INTEGER NOT NULL, day TEXT NOT NULL, "
    "ranked_ms BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS runs_by_score ON runs (score DESC)",
    "CREATE INDEX IF NOT EXISTS runs_by_day ON runs (day, score DESC)",
    "CREATE TABLE IF NOT EXISTS daily (day TEXT PRIMARY KEY, seed TEXT NOT NULL, "
    "best_score INTEGER NOT NULL, best_character INTEGER NOT NULL, best_steering TEXT NOT NULL)",
};

inline constexpr const char* kIssue =
    "INSERT INTO tokens (token, seed, issued_ms, day) VALUES ($1, $2, $3, $4)";
// Test and mark are one statement, so of two claims of one token the second finds used = 1,
// changes nothing and gets no row back.
inline constexpr const char* kClaim =
    "UPDATE tokens SET used = 1 WHERE token = $1 AND used = 0 RETURNING seed, issued_ms, day";
inline constexpr const char* kTokenUsed = "SELECT used FROM tokens WHERE token = $1";
inline constexpr const char* kIsRanked = "SELECT 1 FROM runs WHERE token = $1";
inline constexpr const char* kRank =
    "INSERT INTO runs (token, name, score, player_type, day, ranked_ms) "
    "VALUES ($1, $2, $3, $4, $5, $6)";
// Each player's best run (the earliest of equal ones) on the board asked for.
inline constexpr const char* kBoard =
    "SELECT name, score, player_type FROM (SELECT name, score, player_type, ranked_ms, "
    "ROW_NUMBER() OVER (PARTITION BY name ORDER BY score DESC, ranked_ms) AS place "
    "FROM runs WHERE ($1 = '' OR day = $1) AND ($2 = 0 OR player_type = $2)) AS best "
    "WHERE place = 1 ORDER BY score DESC, ranked_ms LIMIT $3";
inline constexpr const char* kDaily =
    "SELECT seed, best_score, best_character, best_steering FROM daily WHERE day = $1";
inline constexpr const char* kKeepDaily =
    "INSERT INTO daily (day, seed, best_score, best_character, best_steering) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (day) DO NOTHING";
// Used tokens stay, so a replay sent twice is still told that its token was used.
inline constexpr const char* kForget = "DELETE FROM tokens WHERE issued_ms < $1 AND used = 0";

// "$3" becomes "?3".
inline std::string forSqlite(const char* statement) {
  std::string text(statement);
  // Replaces every dollar sign, so no statement may contain one as plain text. The numbers remain,
  // which lets the board name $1 twice and bind it once.
  for (char& c : text)
    if (c == '$') c = '?';
  return text;
}

}  // namespace leaderboard::sql
