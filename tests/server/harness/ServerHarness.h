#pragma once
// A real leaderboard server on loopback for a test: its own process on a
// free port, in a temporary folder of the test's, stopped with the test.

#include <httplib.h>

#include <string>
#include <vector>

#include "Game/Replay/RunRecording.h"

namespace leaderboard::testing {

// mkdtemp under $TMPDIR (or /tmp), removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class ServerProcess {
 public:
  // `arguments` follow --port 0 and --assets.
  explicit ServerProcess(const std::vector<std::string>& arguments);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  httplib::Client client() const;
  // SIGKILL, as a crash would; the process is gone when it returns.
  void kill();

 private:
  int pid_ = -1;
  int port_ = -1;
};

struct Token {
  std::string token;
  std::string seed;
};
Token takeToken(httplib::Client& client, bool daily = false);
// POST /runs/{token}: the status, and the body.
std::pair<int, std::string> submit(httplib::Client& client, const std::string& token,
                                   const std::string& replay, const std::string& name = "Ann",
                                   int missions = 9);

// A run as the game records it, driven on `seed`'s stream by the simulation's
// dodging autopilot at `dt` a step until its first crash.
RunRecording drivenRun(const std::string& seed, int character = 1, float dt = 1.0f / 60.0f);

// The game's model sizes, from the built assets.
void installCatalogue();

}  // namespace leaderboard::testing
