// A real server on loopback (SQLite) against runs sent as the game sends
// them, and against runs edited or made to cheat.

#include <gtest/gtest.h>

#include <thread>

#include "ServerHarness.h"
#include "SqliteStorage.h"
#include "Tickets.h"

namespace leaderboard::testing {
namespace {

class SubmissionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installCatalogue(); }
  TempFolder folder;
  // The clock check is tested on a server of its own: these runs are made
  // far faster than real time.
  ServerProcess server{
      {"--db", folder.path() + "/lb.sqlite", "--no-real-time-check", "--proof-steps", "900"}};
  httplib::Client client = server.client();
};

TEST_F(SubmissionTest, AReplayedRunIsRankedOnceAndShownOnTheBoards) {
  const Token token = takeToken(client);
  const RunRecording run = drivenRun(token.seed, 2);
  ASSERT_GT(run.score, 0);
  const auto [status, body] = submit(client, token.token, encodeRunRecording(run), "Ann B.", 1);
  EXPECT_EQ(status, 200) << body;
  EXPECT_EQ(body, "{\"ranked\":true,\"score\":" + std::to_string(run.score) + "}");

  const std::string row =
      "{\"name\":\"Ann B.\",\"score\":" + std::to_string(run.score) + ",\"character\":2}";
  EXPECT_EQ(client.Get("/boards/all")->body, "[" + row + "]");
  EXPECT_EQ(client.Get("/boards/all?character=2")->body, "[" + row + "]");
  EXPECT_EQ(client.Get("/boards/all?character=3")->body, "[]");
  // Not a daily run: the day's board has no place for it.
  EXPECT_EQ(client.Get("/boards/daily")->body, "[]");
  EXPECT_NE(client.Get("/")->body.find("<td>Ann B.</td>"), std::string::npos);
}

TEST_F(SubmissionTest, ADailyRunGoesOnTheDaysBoard) {
  const Token token = takeToken(client, true);
  const RunRecording run = drivenRun(token.seed);
  EXPECT_EQ(submit(client, token.token, encodeRunRecording(run), "Bo").first, 200);
  EXPECT_EQ(takeToken(client, true).seed, token.seed) << "one road a day for everyone";
  const std::string row =
      "[{\"name\":\"Bo\",\"score\":" + std::to_string(run.score) + ",\"character\":1}]";
  EXPECT_EQ(client.Get("/boards/daily")->body, row);
  EXPECT_EQ(client.Get("/boards/daily?day=" + utcDay(nowMillis()))->body, row);
}

struct Crafted {
  const char* what;
  int status;
  const char* reason;  // a part of the error's text
};

// Each cheat is refused with its reason, and nothing reaches the board.
TEST_F(SubmissionTest, EditedOrForeignRunsAreRefusedWithTheirReasons) {
  const Token token = takeToken(client);
  const RunRecording run = drivenRun(token.seed);
  const std::vector<Crafted> cases = {
      {"score edited", 422, "does not replay on its road: score"},
      {"crash moved", 422, "does not replay"},
      {"another seed", 422, "does not replay"},
      {"slowed clock", 422, "outside the game's clock"},
      {"locked character", 403, "character 3 is locked with 1 missions done"},
      {"two continues", 422, "may continue once"},
      {"truncated file", 400, "the replay is refused"},
      {"no crash", 422, "has not ended in a crash"},
  };
  for (const Crafted& crafted : cases) {
    SCOPED_TRACE(crafted.what);
    const std::string what = crafted.what;
    const Token fresh = takeToken(client);
    RunRecording edited = drivenRun(what == "another seed" ? token.seed : fresh.seed);
    int missions = 9;
    std::string bytes;
    if (what == "score edited") edited.score += 10;
    // Earlier: a crash after the last recorded step is no file the game writes.
    if (what == "crash moved") edited.crashSteps.back() -= 1;
    if (what == "slowed clock") edited = drivenRun(fresh.seed, 1, 1.0f / 180.0f);
    if (what == "locked character") {
      edited.playerType = 3;
      missions = 1;
    }
    if (what == "two continues")
      edited.continues = {{10, RunContinue::Granted}, {20, RunContinue::Granted}};
    if (what == "no crash") edited.crashSteps.clear();
    bytes = encodeRunRecording(edited);
    if (what == "truncated file") bytes.resize(bytes.size() / 2);
    const auto [status, body] = submit(client, fresh.token, bytes, "Eve", missions);
    EXPECT_EQ(status, crafted.status) << body;
    EXPECT_NE(body.find(crafted.reason), std::string::npos) << body;
    EXPECT_EQ(body.rfind("{\"error\":", 0), 0u) << body;
  }
  EXPECT_EQ(client.Get("/boards/all")->body, "[]");
}

TEST_F(SubmissionTest, ATokenServesOneRunAndOnlyItsOwn) {
  const Token token = takeToken(client);
  const std::string replay = encodeRunRecording(drivenRun(token.seed));
  EXPECT_EQ(submit(client, token.token, replay).first, 200);
  const auto again = submit(client, token.token, replay);
  EXPECT_EQ(again.first, 409);
  EXPECT_NE(again.second.find("used already"), std::string::npos);
  EXPECT_EQ(submit(client, std::string(32, 'a'), replay).first, 404);
  // A refused submission uses its token up too: no second try at an edit.
  const Token other = takeToken(client);
  RunRecording edited = drivenRun(other.seed);
  edited.score += 1;
  EXPECT_EQ(submit(client, other.token, encodeRunRecording(edited)).first, 422);
  EXPECT_EQ(submit(client, other.token, encodeRunRecording(drivenRun(other.seed))).first, 409);
  EXPECT_EQ(client.Get("/boards/all")->body.find("},{"), std::string::npos) << "ranked once";
}

TEST_F(SubmissionTest, RequestsOutsideTheLimitsAreRefused) {
  const Token token = takeToken(client);
  const std::string replay = encodeRunRecording(drivenRun(token.seed));
  for (const std::string& name :
       std::vector<std::string>{"", " Ann", std::string(25, 'a'), "Ann'; DROP TABLE runs;--"})
    EXPECT_EQ(submit(client, token.token, replay, name).first, 400) << name;
  EXPECT_EQ(submit(client, token.token, replay, "Ann", 10).first, 400);
  EXPECT_EQ(submit(client, token.token, std::string(5u << 20, 'x')).first, 413);
  // None of those took the token.
  EXPECT_EQ(submit(client, token.token, replay).first, 200);
}

TEST(SubmissionLimits, AnExpiredTokenAndARunFasterThanRealTimeAreRefused) {
  installCatalogue();
  TempFolder folder;
  const std::string db = folder.path() + "/lb.sqlite";
  const std::string seed = newSeed();
  {
    SqliteStorage storage(db);
    storage.issue({std::string(32, 'b'), seed, nowMillis() - 2 * 3600 * 1000, ""});
  }
  ServerProcess server({"--db", db, "--token-hours", "1", "--rate-limit", "8"});
  httplib::Client client = server.client();
  const auto expired = submit(client, std::string(32, 'b'), encodeRunRecording(drivenRun(seed)));
  EXPECT_EQ(expired.first, 410) << expired.second;

  const Token token = takeToken(client);
  const RunRecording run = drivenRun(token.seed);
  const auto fast = submit(client, token.token, encodeRunRecording(run));
  EXPECT_EQ(fast.first, 422);
  EXPECT_NE(fast.second.find("of game time came within"), std::string::npos) << fast.second;

  // Eight requests a minute from one address: three made, five more now (six
  // if the bucket refilled meanwhile), then refusals.
  int answered = 0;
  for (int i = 0; i < 12; ++i) answered += client.Get("/boards/all")->status == 200;
  EXPECT_GE(answered, 5);
  EXPECT_LE(answered, 6);
}

}  // namespace
}  // namespace leaderboard::testing
