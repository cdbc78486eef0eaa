#pragma once
// The server's command line (`tarmaquest-server --help`).

#include <optional>
#include <string>

#include "Service.h"

namespace leaderboard {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8090;
  std::string db;               // empty: leaderboard.sqlite in the data folder
  std::string dataDir;          // empty: the game's data folder
  std::string assets;           // empty: the build's assets beside the executable
  std::string user = "nobody";  // who the server becomes when started as root
  ServiceConfig service;
  bool help = false;
};

std::optional<ServerOptions> parseServerOptions(int argc, char** argv, std::string& error);
const char* serverUsage();
// $XDG_DATA_HOME/tarmaquest, else ~/.local/share/tarmaquest, as the game's.
std::string defaultDataFolder();

}  // namespace leaderboard
