// A run ranked by a leaderboard: its traffic's numbers are the seed's stream
// alone, the world's looks come from elsewhere, and the replay keeps both.

#include <gtest/gtest.h>

#include "App/RunReplays.h"
#include "Game/Manager/DataManager.h"
#include "Game/Replay/SceneryDraws.h"
#include "Online/PlayerName.h"
#include "engine/base/Random.h"

namespace {

// Hands out whatever seed the test has set and logs each call, so a test can check what a run told
// its leaderboard and in which order.
class FakeServer final : public RankedRuns {
 public:
  std::optional<StreamSeed> seed;
  std::vector<RunRecording> recorded;
  // One entry per runStarting call, oldest first.
  std::vector<bool> drove;
  std::optional<StreamSeed> runStarting(bool previousDrove) override {
    drove.push_back(previousDrove);
    return seed;
  }
  void runRecorded(const RunRecording& recording) override { recorded.push_back(recording); }
};

TEST(RankedRunsTest, TheTrafficDrawsTheSeedsStreamAndTheLooksDoNot) {
  engine::SeededRandom process(7);
  RunReplays replays(process);
  FakeServer server;
  server.seed = StreamSeed{};
  server.seed->fill(3);
  replays.rankWith(&server);
  replays.runCreated(1);
  replays.runWork(true);
  std::vector<std::uint32_t> traffic, all;
  // Draws 0, 3, 6 up to 39 are for scenery, 14 in all, and the other 26 are traffic.
  for (int i = 0; i < 40; ++i) {
    if (i % 3 == 0) {
      // The scope ends with this branch, so it marks a single draw as scenery.
      const SceneryDrawScope looks;
      all.push_back(replays.next());
    } else {
      traffic.push_back(replays.next());
      all.push_back(traffic.back());
    }
  }
  replays.runWork(false);
  replays.crashed(5);

  // A second generator on the same seed must match number for number; one scenery draw taken from
  // the seeded stream would shift all traffic after it.
  ChaChaRandom expected(*server.seed);
  for (std::uint32_t number : traffic) EXPECT_EQ(number, expected.next());
  // Seeded with 7 like `process`, so the scenery numbers, at every third index of `all`, must be
  // that generator's first 14.
  engine::SeededRandom looks(7);
  for (std::size_t i = 0; i < all.size(); i += 3) EXPECT_EQ(all[i], looks.next());
  ASSERT_EQ(server.recorded.size(), 1u);
  EXPECT_EQ(server.recorded[0].numbers, all) << "the replay keeps every number in order";
  EXPECT_EQ(server.recorded[0].crashSteps, std::vector<std::uint32_t>{5});
}

TEST(RankedRunsTest, ARunWithoutASeedIsThePlayersAloneAndIsNotHandedOver) {
  engine::SeededRandom process(7);
  RunReplays replays(process);
  FakeServer server;
  replays.rankWith(&server);
  replays.runCreated(1);
  replays.runWork(true);
  // With no seed from the server, even draws outside a scenery scope come from `process`.
  engine::SeededRandom same(7);
  EXPECT_EQ(replays.next(), same.next());
  replays.runWork(false);
  replays.crashed(3);
  EXPECT_TRUE(server.recorded.empty());
  // Whether the run before drove a step decides if its token may pass on.
  replays.runCreated(1);
  auto manager = engine::RefPtr<DataManager>::adopt(DataManager::create(1));
  replays.stepStarting(0, 1.0f / 90, *manager);
  replays.runCreated(1);
  // The first run has none before it, the second follows a run that crashed without a stepStarting
  // call, and the third follows one that had it.
  EXPECT_EQ(server.drove, (std::vector<bool>{false, false, true}));
}

TEST(PlayerNameTest, NamesAreShortAndPlain) {
  for (const char* good : {"A", "Ann B.", "cy_99", "Bo-Lindqvist", "abcdefghijklmnopqrstuvwx"})
    EXPECT_TRUE(PlayerName::isValid(good)) << good;
  // The 25-letter name here and the 24-letter one above pin the length limit at 24.
  for (const char* bad :
       {"", " Ann", "Ann ", "abcdefghijklmnopqrstuvwxy", "<b>", "Ann\n", "O'Neil", "名前"})
    EXPECT_FALSE(PlayerName::isValid(bad)) << bad;
}

}  // namespace
