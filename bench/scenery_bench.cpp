// One run step of the whole scenery while driving at the player's speed, with
// every strip's behind test projected through a chase camera, and how many
// pieces the building rows place per second of driving (on nodes of passed
// pieces: the rows make none after start-up).

#include <benchmark/benchmark.h>

#include <array>

#include "ChaseView.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Scenery/BackGroundsLayer.h"
#include "Game/Scenery/BuildingsLayer.h"
#include "engine/base/Random.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

using scenery_test::kDriveSpeed;
using scenery_test::kStep;

std::array<BuildingsLayer*, 4> rowsOf(BackGroundsLayer& root) {
  std::array<BuildingsLayer*, 4> rows{};
  std::size_t i = 0;
  for (const int side : {BackGroundsLayer::kRightOutsideTag, BackGroundsLayer::kLeftOutsideTag}) {
    for (const int tag : {1, 2})
      rows[i++] = root.getChildByTag(side)->getChildByTag<BuildingsLayer>(tag);
  }
  return rows;
}

void BM_SceneryStep(benchmark::State& state) {
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  director.setFrameSize(960, 640);
  director.setDesignResolutionSize(480, 320);
  engine::FileUtils::getInstance().setSearchPaths({std::string(TARMAQUEST_ASSET_DIR) + "/models/"});
  Model3DManager::getInstance();
  engine::SeededRandom random(1);
  engine::ScopedRandomSource scoped(random);

  scenery_test::ChaseView view;
  auto root = BackGroundsLayer::create(static_cast<int>(state.range(0)));
  root->setDelegate(&view);
  const auto rows = rowsOf(*root);
  float scrolled = 0;
  long long placed = 0;
  long long steps = 0;
  for (auto _ : state) {
    std::array<const engine::Node*, 4> fronts{};
    for (std::size_t i = 0; i < rows.size(); ++i) fronts[i] = rows[i]->getPieces().back().get();
    scrolled += kDriveSpeed * kStep;
    view.follow(scrolled);
    root->update(kStep, scrolled);
    for (std::size_t i = 0; i < rows.size(); ++i)
      placed += rows[i]->getPieces().back().get() != fronts[i];
    ++steps;
  }
  const double seconds = static_cast<double>(steps) * double{kStep};
  state.counters["piecesPlacedPerDrivenSecond"] = static_cast<double>(placed) / seconds;
  root = nullptr;
  director.reset();
}
// Ten minutes of driving at most, so that the scroll distance stays precise.
BENCHMARK(BM_SceneryStep)->Arg(1)->Arg(2)->Arg(8)->Iterations(90 * 600);

}  // namespace

BENCHMARK_MAIN();
