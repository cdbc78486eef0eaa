/*
 * Gives the server tests their surroundings: a temporary folder, a server process, the HTTP calls
 * a player's game makes, and runs to send. The constructor of ServerProcess returns once the
 * server has printed its first line, so port_ is known before client() or url() is used. A test
 * then takes a token, drives a run on that token's seed and submits it under the same token.
 * Failures are reported through gtest and do not throw, so a test goes on with empty or zero
 * values. installCatalogue comes before the first drivenRun.
 */
#include "ServerHarness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "Game/Manager/Model3DManager.h"
#include "Game/Replay/RunRandom.h"
#include "SeededRun.h"
#include "SimRunner.h"
#include "engine/resources/FileUtils.h"

extern char** environ;

namespace leaderboard::testing {

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tq-server-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
  // A server started as root runs as nobody, and must still reach its files.
  std::filesystem::permissions(path_, std::filesystem::perms::all);
}

TempFolder::~TempFolder() {
  // With the error code given, files that cannot be removed do not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {TARMAQUEST_SERVER_BIN, "--port", "0", "--assets",
                                    TARMAQUEST_ASSET_DIR};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must not change until the spawn is done.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) ADD_FAILURE() << "pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    ADD_FAILURE() << "cannot start " << argv[0];
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go: while it is open, the read below would never see
  // the end of the pipe if the server died without printing a line.
  close(out[1]);
  // Its first line names the port: "... listening on http://127.0.0.1:PORT/ ...".
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  std::smatch match;
  if (std::regex_search(line, match, std::regex(R"(:(\d+)/)")))
    port_ = std::stoi(match[1]);
  else
    ADD_FAILURE() << "the server did not start: '" << line << "'";
}

ServerProcess::~ServerProcess() {
  // pid_ is -1 after kill(), and signalling -1 would reach every process this user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  // A server told to stop by SIGTERM must exit by itself with status 0; death by the signal fails
  // the test.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the server ended badly";
}

void ServerProcess::kill() {
  ::kill(pid_, SIGKILL);
  // Reaps the process, so it is gone for good, and clearing pid_ keeps the destructor from
  // expecting a clean end.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

httplib::Client ServerProcess::client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  return client;
}

Token takeToken(httplib::Client& client, bool daily) {
  const auto response = client.Post(daily ? "/runs?daily=1" : "/runs");
  if (!response || response->status != 200) {
    ADD_FAILURE() << "no token";
    return {};
  }
  const std::regex fields(R"re(\{"token":"([0-9a-f]+)","seed":"([0-9a-f]+)")re");
  std::smatch match;
  if (!std::regex_search(response->body, match, fields)) ADD_FAILURE() << response->body;
  // Without a match both groups are unmatched and give empty strings.
  return {match[1], match[2]};
}

std::pair<int, std::string> submit(httplib::Client& client, const std::string& token,
                                   const std::string& replay, const std::string& name,
                                   int missions) {
  const httplib::Params query{{"name", name}, {"missions", std::to_string(missions)}};
  const std::string path = httplib::append_query_params("/runs/" + token, query);
  const auto response = client.Post(path, replay, "application/octet-stream");
  // Status 0 is no HTTP status, so a lost connection fails a test's comparison and the body says
  // why.
  if (!response) return {0, "no answer: " + httplib::to_string(response.error())};
  return {response->status, response->body};
}

RunRecording drivenRun(const std::string& seed, int character, float dt) {
  ChaChaRandom stream(*parseStreamSeed(seed));
  const engine::ScopedRandomSource traffic(stream);
  RunConfig config;
  config.character = character;
  // Two minutes of driving at most: about 7200 steps at 1/60 s, about 21600 at 1/180 s.
  config.steps = static_cast<long long>(120 / dt);
  config.dt = dt;
  config.policy = DrivingPolicy::Dodge;
  const RunResult result = runSimulation(config);
  RunRecording recording;
  recording.playerType = character;
  recording.score = result.score;
  recording.stepSeconds.assign(static_cast<std::size_t>(result.steps), dt);
  for (const InputEvent& event : result.appliedInput)
    recording.touches.push_back(recordedTouch(event));
  // Less one, a crash's step becomes an index into stepSeconds: step 500 is stored as 499.
  for (const Crash& crash : result.crashes)
    recording.crashSteps.push_back(static_cast<std::uint32_t>(crash.step - 1));
  EXPECT_FALSE(recording.crashSteps.empty()) << "the autopilot never crashed";
  // The game keeps its file at the crash: nothing after it.
  if (!recording.crashSteps.empty()) {
    const std::uint32_t last = recording.crashSteps.back();
    // An index of 499 keeps 500 entries, the crash's own step included.
    recording.stepSeconds.resize(last + 1);
    std::erase_if(recording.touches, [last](const RecordedTouch& t) { return t.step > last; });
  }
  return recording;
}

void installCatalogue() {
  // A static's initialiser runs once in the process, however many tests call this. The search path
  // is added before the manager is first asked for.
  static const bool installed = [] {
    engine::FileUtils::getInstance().addSearchPath(std::string(TARMAQUEST_ASSET_DIR) + "/models");
    Model3DManager::getInstance();
    return true;
  }();
  EXPECT_TRUE(installed);
}

}  // namespace leaderboard::testing
