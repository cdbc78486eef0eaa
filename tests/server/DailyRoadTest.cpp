// The daily road's best possible run, checked by driving its proof through
// the simulation's own run loop.

#include <gtest/gtest.h>

#include "DailyRoad.h"
#include "Game/Replay/RunRandom.h"
#include "InputScript.h"
#include "ServerHarness.h"
#include "SimRunner.h"

namespace leaderboard::testing {
namespace {

TEST(DailyRoadTest, TheBestPossibleScoreIsWhatItsSteeringDrives) {
  installCatalogue();
  TempFolder folder;
  auto storage = openStorage(folder.path() + "/lb.sqlite");
  const long long steps = 90 * 60;  // a minute: the same proof as ten, sooner
  const DailyRoad road = dailyRoad(*storage, "2027-01-04", steps);
  ASSERT_TRUE(parseStreamSeed(road.seed));
  EXPECT_GT(road.bestScore, 0);
  EXPECT_EQ(dailyRoad(*storage, "2027-01-04", steps).seed, road.seed) << "kept for the day";
  EXPECT_NE(dailyRoad(*storage, "2027-01-05", steps).seed, road.seed);

  std::string error;
  auto input = parseInputScript(road.bestSteering, error);
  ASSERT_TRUE(input) << error;
  ChaChaRandom stream(*parseStreamSeed(road.seed));
  const engine::ScopedRandomSource traffic(stream);
  RunConfig config;
  config.character = road.bestCharacter;
  config.steps = steps;
  config.continues = 1;
  config.input = std::move(*input);
  EXPECT_EQ(runSimulation(config).score, road.bestScore);
}

}  // namespace
}  // namespace leaderboard::testing
