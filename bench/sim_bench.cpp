// The run simulation's costs: one driving step at the lightest and the densest
// traffic, an hour of game time, and heap allocations per step once warm; the
// solver autopilot's decision at the densest traffic (as it comes, and when it
// must plan afresh) and an exact proof over ten game minutes.
//
// Runs without the game listener: a hit then only disables touch and the player
// drives on, so every level is reached and the traffic never stops.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "CountingAllocator.h"
#include "Game/Driver/SolverDriver.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Manager/Model3DManager.h"
#include "IgnoringListeners.h"
#include "RunProver.h"
#include "SizeTableFile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

constexpr float kStep = 1.0f / 90.0f;
constexpr long long kHourSteps = 324000;

// The listeners the game has, doing nothing, so the step pays for its calls.
class NullListener final : public IgnoringObjectsDelegate, public IgnoringBackDelegate {};

// A run with its random source, listeners and a silent log.
class BenchRun {
 public:
  explicit BenchRun(std::uint64_t seed) : random_(seed), scope_(random_) {
    static const bool prepared = prepareProcess();
    (void)prepared;
    manager_ = engine::RefPtr<DataManager>::adopt(DataManager::create(1));
    manager_->setObjectsDelegate(&listener_);
    manager_->setBackDelegate(&listener_);
    manager_->initObjects();
  }
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  DataManager& manager() { return *manager_; }
  int level() const { return manager_->getObjects()->gameData.carIntervalMode; }
  void step() { manager_->update(kStep); }
  void driveUntilLevel(int level) {
    while (this->level() < level) step();
  }
  // The run steered by `solver`. Without the game listener a touch would only
  // switch the controllers off, so the direction goes to the player directly.
  void steer(SolverDriver& solver) {
    PlayerLogic::updatePlayerDirection(*manager_->getPlayer(), solver.chooseDirection(*manager_));
  }

 private:
  // The test sizes in the catalogue, and a silent log: without the game listener
  // every step in contact with a car logs the hit.
  static bool prepareProcess() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    std::string error;
    auto table = readSizeTableFile(TARMAQUEST_TEST_DATA_DIR "/sizes.json", error);
    if (!table) {
      std::fprintf(stderr, "sim_bench: %s\n", error.c_str());
      std::exit(2);
    }
    Model3DManager::installSizeTable(std::move(*table));
    return true;
  }

  engine::SeededRandom random_;
  engine::ScopedRandomSource scope_;
  NullListener listener_;
  engine::RefPtr<DataManager> manager_;
};

void BM_DrivingStep(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto run = std::make_unique<BenchRun>(1);
  run->driveUntilLevel(level);
  for (int i = 0; i < 500; ++i) run->step();  // traffic fills the road ahead
  for (auto _ : state) {
    run->step();
    if (run->level() != level) {  // level 0 ends at 8750 units: start a fresh road
      state.PauseTiming();
      run.reset();  // its random source goes before the next one is installed
      run = std::make_unique<BenchRun>(state.iterations());
      for (int i = 0; i < 500; ++i) run->step();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_DrivingStep)
    ->ArgName("level")
    ->Arg(0)
    ->Arg(3)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_HourOfGameTime(benchmark::State& state) {
  for (auto _ : state) {
    BenchRun run(7);
    for (long long i = 0; i < kHourSteps; ++i) run.step();
    benchmark::DoNotOptimize(run.manager().getScrolled());
  }
  state.counters["gameSecondsPerWallSecond"] = benchmark::Counter(
      3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HourOfGameTime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Steady state at the densest traffic. Steps that spawn a row (nextSpawnY moves)
// are counted apart from all others.
void BM_AllocationsPerStep(benchmark::State& state) {
  BenchRun run(11);
  run.driveUntilLevel(3);
  for (int i = 0; i < 900; ++i) run.step();
  long long steps = 0, spawnRows = 0, spawnAllocations = 0, otherAllocations = 0;
  for (auto _ : state) {
    const float nextSpawnY = run.manager().getObjects()->gameData.nextSpawnY;
    const long long before = engine::testing::allocationCount();
    run.step();
    const long long made = engine::testing::allocationCount() - before;
    ++steps;
    if (run.manager().getObjects()->gameData.nextSpawnY != nextSpawnY) {
      ++spawnRows;
      spawnAllocations += made;
    } else {
      otherAllocations += made;
    }
  }
  const auto d = [](long long v) { return static_cast<double>(v); };
  state.counters["allocsPerStep"] = d(spawnAllocations + otherAllocations) / d(steps);
  state.counters["allocsInStepsWithoutSpawn"] = d(otherAllocations);
  state.counters["allocsPerSpawnRow"] = spawnRows ? d(spawnAllocations) / d(spawnRows) : 0;
  state.counters["spawnRows"] = d(spawnRows);
}
BENCHMARK(BM_AllocationsPerStep)->Iterations(90 * 600);

// One decision of the solver while it drives at level 3 (the step itself untimed):
// most decisions follow the plan, a few a second plan again.
void solverDecisions(benchmark::State& state, bool planEachTime) {
  BenchRun run(5);
  SolverDriver solver(kStep, run.manager().getMaxX());
  while (run.level() < 3) {
    run.steer(solver);
    run.step();
  }
  const long long plansBefore = solver.plans();
  long long decisionAllocations = 0;
  for (auto _ : state) {
    if (planEachTime) solver.forgetPlan();
    const long long before = engine::testing::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    run.steer(solver);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    decisionAllocations += engine::testing::allocationCount() - before;
    run.step();
  }
  const auto d = [](long long v) { return static_cast<double>(v); };
  state.counters["plansPerDecision"] =
      d(solver.plans() - plansBefore) / d(static_cast<long long>(state.iterations()));
  state.counters["allocsInDecisions"] = d(decisionAllocations);
}

void BM_SolverDecisionAtLevel3(benchmark::State& state) {
  solverDecisions(state, false);
}
BENCHMARK(BM_SolverDecisionAtLevel3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(90 * 120)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SolverPlanAtLevel3(benchmark::State& state) {
  solverDecisions(state, true);
}
BENCHMARK(BM_SolverPlanAtLevel3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(90 * 20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The exact proof of ten game minutes of one seed (the traffic run and the
// steering traced back), without the replay the CLI adds.
void BM_ProveTenMinutes(benchmark::State& state) {
  BenchRun prepare(1);  // sizes and the silent log
  std::uint64_t seed = 0;
  for (auto _ : state) {
    engine::SeededRandom random(++seed);
    engine::ScopedRandomSource scope(random);
    ProofConfig config;
    config.steps = 90 * 600;
    const ProofResult proof = proveRun(config);
    benchmark::DoNotOptimize(proof.steps);
  }
}
BENCHMARK(BM_ProveTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
