/*
 * Picks the storage by the prefix of `where`: PostgreSQL for its two URL schemes, otherwise
 * SQLite.
 */
#include <thread>

#include "PostgresStorage.h"
#include "SqliteStorage.h"

namespace leaderboard {

std::unique_ptr<Storage> openStorage(const std::string& where, int connections) {
  if (where.starts_with("postgresql://") || where.starts_with("postgres://")) {
    // hardware_concurrency may return 0 when unknown, hence the floor of two.
    if (connections <= 0)
      connections = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    return std::make_unique<PostgresStorage>(where, connections);
  }
  return std::make_unique<SqliteStorage>(where);
}

}  // namespace leaderboard
