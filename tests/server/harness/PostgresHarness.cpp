/*
 * Finds the installed PostgreSQL programs, makes a database in a temporary folder and starts it on
 * a free loopback port. The constructor runs these steps in order and returns at the first that
 * fails, leaving url_ empty; url_ is set last, so it also tells the destructor whether there is a
 * server to stop.
 */
#include "PostgresHarness.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace leaderboard::testing {
namespace {

std::string postgresBin() {
  std::error_code ignored;
  std::string found;
  // With the error code given, a missing folder yields no entries instead of throwing, and the
  // result stays empty.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
    if (std::filesystem::exists(entry.path() / "bin/initdb"))
      found = (entry.path() / "bin").string();
  return found;
}

// A port the kernel had free a moment ago.
int freePort() {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which lets the kernel choose one; getsockname then reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);
  return ntohs(address.sin_port);
}

}  // namespace

PostgresCluster::PostgresCluster() : bin_(postgresBin()) {
  if (bin_.empty()) {
    ADD_FAILURE() << "PostgreSQL is not installed (the postgresql package)";
    return;
  }
  const std::string data = folder_.path() + "/data";
  // initdb runs as postgres and must be able to create the data folder in here.
  if (geteuid() == 0 && run("chown postgres " + folder_.path()) != 0) return;
  if (run(bin_ + "/initdb -A trust -U postgres -D " + data + " >" + folder_.path() +
          "/initdb.log 2>&1") != 0) {
    ADD_FAILURE() << "initdb failed (" << folder_.path() << "/initdb.log)";
    return;
  }
  const int port = freePort();
  const std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port) +
                              " -c unix_socket_directories=" + folder_.path() + " -c fsync=off";
  if (run(bin_ + "/pg_ctl -w -D " + data + " -l " + folder_.path() + "/server.log -o '" + options +
          "' start >/dev/null") != 0) {
    ADD_FAILURE() << "pg_ctl start failed (" << folder_.path() << "/server.log)";
    return;
  }
  url_ = "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres";
}

PostgresCluster::~PostgresCluster() {
  // Stops the server before folder_, a member, is destroyed and removes its files.
  if (!url_.empty())
    run(bin_ + "/pg_ctl -w -m immediate -D " + folder_.path() + "/data stop >/dev/null");
}

int PostgresCluster::run(const std::string& command) const {
  // The command is wrapped in double quotes, so it must hold none itself; chown alone stays with
  // root.
  const std::string line =
      geteuid() == 0 ? "runuser -u postgres -- sh -c \"" + command + "\"" : command;
  return std::system((geteuid() == 0 && command.starts_with("chown") ? command : line).c_str());
}

}  // namespace leaderboard::testing
