// The run simulation's costs: one driving step at the lightest and the densest
// traffic, an hour of game time, and heap allocations per step once warm.
//
// Runs without the game listener: a hit then only disables touch and the player
// drives on, so every level is reached and the traffic never stops.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Game/Manager/DataManager.h"
#include "Game/Manager/Model3DManager.h"
#include "SizeTableFile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Counting allocator for the allocation benchmark; every other benchmark ignores it.
// GCC cannot see that these operators pair malloc with free and warns at inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

constexpr float kStep = 1.0f / 90.0f;
constexpr long long kHourSteps = 324000;

// The listeners the game has, doing nothing, so the step pays for its calls.
class NullListener final : public DMObjectsDelegate, public DMBackDelegate {
 public:
  void scrollObjects(float) override {}
  void setObject(const CarData&) override {}
  void removeObject(const CarData&) override {}
  void moveCar(const CarData&) override {}
  void killCar(const CarData&) override {}
  void ringCarHorn() override {}
  void ringCarPass() override {}
  void showDamageEffect(engine::Vec3) override {}
  void showSmokeEffect(engine::Vec3) override {}
  void animatePlayer(int) override {}
  void setPlayerPosition(engine::Vec2) override {}
  void setPlayerPositionX(float) override {}
  void setPlayerPositionY(float) override {}
  void setPlayerPosition3D(engine::Vec3) override {}
  void onReportObjectsCollision(engine::Rect) override {}
  void update(float, float) override {}
};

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
    const long long before = allocations.load(std::memory_order_relaxed);
    run.step();
    const long long made = allocations.load(std::memory_order_relaxed) - before;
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

}  // namespace

BENCHMARK_MAIN();
