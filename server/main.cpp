// tarmaquest-server: the leaderboard that replays every run it ranks.

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Game/Manager/Model3DManager.h"
#include "ServerOptions.h"
#include "Service.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace {

leaderboard::Service* running = nullptr;

void stopOnSignal(int) {
  // httplib's stop only shuts the listening socket: safe from a handler.
  if (running) running->stop();
}

int fail(const std::string& message) {
  std::fprintf(stderr, "tarmaquest-server: %s\n", message.c_str());
  return 2;
}

std::string assetsFolder(const leaderboard::ServerOptions& options) {
  if (!options.assets.empty()) return options.assets;
  std::error_code ignored;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return (executable.parent_path().parent_path() / "assets").string();
}

// The cars' sizes come from the game's models, as in the game.
bool loadCatalogue(const std::string& folder, std::string& error) {
  engine::FileUtils::getInstance().addSearchPath(folder + "/models");
  const auto* catalogue = Model3DManager::getInstance();
  for (const char* name : {"road_1_1", "player_1"})
    if (catalogue->getModelSize(name).width <= 0) {
      error = "no model " + std::string(name) + " in " + folder + "/models (build the assets)";
      return false;
    }
  return true;
}

// Started as root, the server gives root up once its port and database are
// open: what a request could break then is only what that user may.
bool dropRoot(const std::string& user, std::string& error) {
  if (geteuid() != 0) return true;
  const passwd* entry = getpwnam(user.c_str());
  if (!entry || entry->pw_uid == 0) {
    error = "started as root, and there is no user '" + user + "' to become (--user NAME)";
    return false;
  }
  if (setgroups(0, nullptr) != 0 || setgid(entry->pw_gid) != 0 || setuid(entry->pw_uid) != 0 ||
      setuid(0) == 0) {
    error = "cannot give up root for user '" + user + "'";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = leaderboard::parseServerOptions(argc, argv, error);
  if (!options) return fail(error + "\n" + leaderboard::serverUsage());
  if (options->help) {
    std::fputs(leaderboard::serverUsage(), stdout);
    return 0;
  }
  // The run simulation's own lines (a car refused its place) are not news here.
  engine::setLogSink([](engine::LogLevel level, std::string_view line) {
    if (level >= engine::LogLevel::Warning)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  if (!loadCatalogue(assetsFolder(*options), error)) return fail(error);
  std::string db = options->db;
  if (db.empty()) {
    const std::string folder =
        options->dataDir.empty() ? leaderboard::defaultDataFolder() : options->dataDir;
    std::error_code ignored;  // opening the file says what is wrong
    std::filesystem::create_directories(folder, ignored);
    db = folder + "/leaderboard.sqlite";
  }
  std::unique_ptr<leaderboard::Storage> storage;
  try {
    storage = leaderboard::openStorage(db);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  leaderboard::Service service(*storage, options->service);
  const int port = service.bind(options->host, options->port);
  if (port < 0)
    return fail("cannot listen on " + options->host + ":" + std::to_string(options->port));
  if (!dropRoot(options->user, error)) return fail(error);
  std::printf("tarmaquest-server: listening on http://%s:%d/ (%s)\n", options->host.c_str(), port,
              db.starts_with("postgres") ? "PostgreSQL" : db.c_str());
  std::fflush(stdout);
  running = &service;
  std::signal(SIGINT, stopOnSignal);
  std::signal(SIGTERM, stopOnSignal);
  service.serve();
  running = nullptr;
  return 0;
}
