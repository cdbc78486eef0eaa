// The game ranking its runs on a real leaderboard server: scripted runs of the
// whole game through the launcher (as ScriptedRunTest plays them) against a
// server on loopback, online and with the server gone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ServerHarness.h"

namespace leaderboard::testing {
namespace {
namespace fs = std::filesystem;

std::string line(double at, const std::string& verb) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", at);
  return std::string("{\"at\": ") + seconds + ", " + verb + "}\n";
}

class LeaderboardRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installCatalogue(); }

  // The launcher on `script` (none when empty), with the test's data folder;
  // the exit code, and standard output and error in `output`.
  int play(const std::string& script, const std::string& options, std::string& output) {
    const std::string scriptFile = folder.path() + "/script.jsonl";
    std::ofstream(scriptFile) << script;
    const std::string out = folder.path() + "/out.txt";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
        "LP_NUM_THREADS=2 " LAUNCH_ENVIRONMENT " '" JAVA_EXECUTABLE "' -jar '" LAUNCHER_JAR
        "' --headless --size 480x320 --seed 1 --no-sound " +
        (script.empty() ? "" : "--script '" + scriptFile + "' ") + "--data-dir '" + data() + "' " +
        options + " > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    output.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string data() const { return folder.path() + "/data"; }
  std::size_t queued() const {
    std::error_code ignored;
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(data() + "/online/queue", ignored))
      count += entry.path().extension() == ".run";
    return count;
  }

  TempFolder folder;
  std::string db = folder.path() + "/lb.sqlite";
  // A headless run goes far faster than real time.
  std::vector<std::string> serverOptions{"--db", db, "--no-real-time-check"};
};

// Title, a crash, a continue by video, a second crash: the whole run is sent
// once it is over, replayed by the server, and its score is the board's.
TEST_F(LeaderboardRunTest, ARunWithItsContinueIsRankedWithTheGamesScore) {
  ServerProcess server(serverOptions);
  const std::string tapVideo = "\"tap\": [420, 92]";
  const std::string script = line(2.2, "\"key\": \"Space\"") + line(10.5, tapVideo) +
                             line(24.1, tapVideo) + line(26, "\"quit\": true");
  std::string output;
  ASSERT_EQ(play(script,
                 "--video-seconds 1 --progress --leaderboard " + server.url() +
                     " --player-name 'Scripted Ann'",
                 output),
            0)
      << output;
  std::smatch best;
  ASSERT_TRUE(std::regex_search(output, best, std::regex(R"re("Tarmaquest_BestScore":(\d+))re")))
      << output;
  auto client = server.client();
  EXPECT_EQ(client.Get("/boards/all")->body,
            "[{\"name\":\"Scripted Ann\",\"score\":" + best[1].str() + ",\"character\":1}]")
      << output;
  EXPECT_EQ(queued(), 0u);
  // The run drew its traffic from the server's stream; its own replay
  // still plays it again exactly.
  EXPECT_EQ(play("", "--replay last", output), 0) << output;
}

// --daily plays the day's road: the run goes on the day's board.
TEST_F(LeaderboardRunTest, ADailyRunIsOnTheDaysBoard) {
  ServerProcess server({"--db", db, "--no-real-time-check", "--proof-steps", "900"});
  std::string output;
  // The day's road is new each test: a minute leaves room for any run to end.
  const std::string script = line(2.2, "\"key\": \"Space\"") + line(60, "\"quit\": true");
  ASSERT_EQ(play(script, "--daily --player-name Daily --leaderboard " + server.url(), output), 0)
      << output;
  auto client = server.client();
  const std::string board = client.Get("/boards/daily")->body;
  EXPECT_EQ(board.rfind("[{\"name\":\"Daily\",\"score\":", 0), 0u) << board << output;
}

// With the server gone, a run on a token fetched before is kept; the next
// launch that reaches the server sends it, and never again after that.
TEST_F(LeaderboardRunTest, ARunMadeOfflineIsSentLaterAndOnce) {
  std::string output;
  const std::string quitSoon = line(1, "\"quit\": true");
  // Each run meets a road of its own: a minute leaves room for any to end.
  const std::string oneRun = line(2.2, "\"key\": \"Space\"") + line(60, "\"quit\": true");
  {
    ServerProcess server(serverOptions);
    ASSERT_EQ(play(quitSoon, "--leaderboard " + server.url(), output), 0) << output;
    ASSERT_TRUE(fs::exists(data() + "/online/ticket")) << "a token kept for the next run";
    server.kill();
    ASSERT_EQ(play(oneRun, "", output), 0) << output;  // the setting keeps the server
  }
  EXPECT_EQ(queued(), 1u) << output;
  ServerProcess again(serverOptions);  // the same database, another port
  auto client = again.client();
  EXPECT_EQ(client.Get("/boards/all")->body, "[]");
  ASSERT_EQ(play(quitSoon, "--leaderboard " + again.url(), output), 0) << output;
  EXPECT_EQ(queued(), 0u) << output;
  const std::string board = client.Get("/boards/all")->body;
  EXPECT_NE(board.find("\"score\":"), std::string::npos) << board;
  ASSERT_EQ(play(quitSoon, "", output), 0) << output;
  EXPECT_EQ(client.Get("/boards/all")->body, board) << "ranked once";
}

}  // namespace
}  // namespace leaderboard::testing
