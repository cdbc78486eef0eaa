// One suite for both storages: SQLite in a file, and a real PostgreSQL.

#include <gtest/gtest.h>

#include <thread>

#include "PostgresHarness.h"
#include "ServerHarness.h"
#include "Storage.h"

namespace leaderboard::testing {
namespace {

enum class Kind { Sqlite, Postgres };

class StorageTest : public ::testing::TestWithParam<Kind> {
 protected:
  // The cluster outlives the single cases, so it is stopped here, after the last one. With no
  // Postgres case run the pointer is still null, and deleting null does nothing.
  static void TearDownTestSuite() {
    delete cluster;
    cluster = nullptr;
  }
  void SetUp() override {
    if (GetParam() == Kind::Sqlite) {
      storage = openStorage(folder.path() + "/lb.sqlite");
      return;
    }
    // The first Postgres case starts the cluster and later ones reuse it.
    if (!cluster) cluster = new PostgresCluster();
    // An empty url means the cluster did not start. A fatal failure in SetUp keeps the case's body
    // from running, so no case uses a null storage.
    ASSERT_FALSE(cluster->url().empty());
    storage = openStorage(cluster->url(), 2);
    // Each case on empty tables.
    storage->forgetTokensBefore(INT64_MAX);
    // Used tokens stay when old ones are forgotten, and the cluster is shared, so the case's name
    // goes before its tokens and days to keep them apart from other cases'. SQLite has a new file
    // each time and leaves the prefix empty.
    prefix = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  std::string token(const std::string& name) const { return prefix + name; }

  static PostgresCluster* cluster;
  // Declared before storage, so it is destroyed after it: the database is closed before its folder
  // is removed.
  TempFolder folder;
  std::unique_ptr<Storage> storage;
  std::string prefix;
};

PostgresCluster* StorageTest::cluster = nullptr;

TEST_P(StorageTest, ATokenIsClaimedOnceAndAnUnknownOneNever) {
  storage->issue({token("t1"), "seed1", 1000, "2027-01-04"});
  const Claim first = storage->claim(token("t1"));
  ASSERT_EQ(first.state, Claim::State::Claimed);
  EXPECT_EQ(first.run.seed, "seed1");
  EXPECT_EQ(first.run.issuedMillis, 1000);
  EXPECT_EQ(first.run.day, "2027-01-04");
  EXPECT_EQ(storage->claim(token("t1")).state, Claim::State::Used);
  EXPECT_EQ(storage->claim(token("nothing")).state, Claim::State::Unknown);
}

TEST_P(StorageTest, OfManyClaimsAtOnceOneWins) {
  storage->issue({token("race"), "s", 1, ""});
  std::atomic<int> winners{0};
  std::vector<std::thread> claims;
  for (int i = 0; i < 8; ++i)
    claims.emplace_back([&] {
      // Each thread opens a storage of its own on the same database, so the claims meet in the
      // database and not in one shared object.
      auto mine = openStorage(
          GetParam() == Kind::Sqlite ? folder.path() + "/lb.sqlite" : cluster->url(), 1);
      winners += mine->claim(token("race")).state == Claim::State::Claimed;
    });
  for (auto& claim : claims) claim.join();
  EXPECT_EQ(winners, 1);
}

TEST_P(StorageTest, BoardsListEachPlayersBestFirst) {
  const struct {
    const char* name;
    int score, character;
    const char* day;
  } runs[] = {{"Ann", 300, 1, "d1"},
              {"Bo", 500, 2, "d2"},
              {"Ann", 700, 2, "d2"},
              {"Cy", 500, 1, "d1"},
              {"O'Neil \"x\"; --", 100, 3, "d1"}};
  // Names the token before it is raised and gives the run's time after: ids 0 to 4, times 1 to 5,
  // so the array is in order of time.
  std::int64_t at = 0;
  for (const auto& run : runs) {
    const std::string id = token(std::to_string(at));
    storage->rank(id, {run.name, run.score, run.character, prefix + run.day, ++at});
  }
  using Rows = std::vector<std::tuple<std::string, int, int>>;
  auto rows = [&](const BoardQuery& query) {
    Rows out;
    for (const BoardRow& row : storage->board(query))
      out.emplace_back(row.name, row.score, row.character);
    return out;
  };
  // Earlier runs first among equal scores: Bo's 500 came before Cy's.
  EXPECT_EQ(rows({"", 0, 100}),
            (Rows{{"Ann", 700, 2}, {"Bo", 500, 2}, {"Cy", 500, 1}, {"O'Neil \"x\"; --", 100, 3}}));
  // Only runs with character 1 count here: Ann's 700 was driven with 2, so her best is 300.
  EXPECT_EQ(rows({"", 1, 100}), (Rows{{"Cy", 500, 1}, {"Ann", 300, 1}}));
  // The limit of 2 cuts O'Neil's 100, and Ann's 700 belongs to d2.
  EXPECT_EQ(rows({prefix + "d1", 0, 2}), (Rows{{"Cy", 500, 1}, {"Ann", 300, 1}}));
  EXPECT_EQ(rows({"", 0, 1}), (Rows{{"Ann", 700, 2}}));
}

TEST_P(StorageTest, TheFirstDailyRoadOfADayIsKept) {
  const DailyRoad first{prefix + "day", "seedA", 1234, 3, "steering"};
  EXPECT_FALSE(storage->daily(first.day));
  EXPECT_EQ(storage->keepDaily(first).seed, "seedA");
  // A second road for the same day changes nothing, and the caller gets the stored one back whole.
  // Callers must therefore go on with what keepDaily returns, not with what they passed.
  const DailyRoad late = storage->keepDaily({first.day, "seedB", 1, 1, ""});
  EXPECT_EQ(late.seed, "seedA");
  EXPECT_EQ(late.bestScore, 1234);
  EXPECT_EQ(late.bestCharacter, 3);
  EXPECT_EQ(late.bestSteering, "steering");
}

TEST_P(StorageTest, OnlyUnusedOldTokensAreForgotten) {
  storage->issue({token("old"), "s", 10, ""});
  storage->issue({token("oldUsed"), "s", 10, ""});
  storage->issue({token("new"), "s", 1000, ""});
  ASSERT_EQ(storage->claim(token("oldUsed")).state, Claim::State::Claimed);
  // Both tokens issued at 10 are older than 100, but the claimed one stays, so sending it again
  // still answers Used and not Unknown.
  storage->forgetTokensBefore(100);
  EXPECT_EQ(storage->claim(token("old")).state, Claim::State::Unknown);
  EXPECT_EQ(storage->claim(token("oldUsed")).state, Claim::State::Used);
  EXPECT_EQ(storage->claim(token("new")).state, Claim::State::Claimed);
}

INSTANTIATE_TEST_SUITE_P(Both, StorageTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) {
                           return info.param == Kind::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace leaderboard::testing
