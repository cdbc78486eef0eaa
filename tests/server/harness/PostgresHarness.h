#pragma once
// A PostgreSQL of the test's own: initdb into a temporary folder, started by
// pg_ctl on a free loopback port, stopped and removed with the test. Debian
// keeps the programs in /usr/lib/postgresql/<version>/bin. PostgreSQL will
// not run as root, so as root it runs as the package's postgres user.

#include <string>

#include "ServerHarness.h"

namespace leaderboard::testing {

class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;
  // Empty when it could not start (the reason is a test failure already).
  const std::string& url() const { return url_; }

 private:
  int run(const std::string& command) const;
  TempFolder folder_;
  std::string bin_;
  std::string url_;
};

}  // namespace leaderboard::testing
