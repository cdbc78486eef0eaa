// What saved progress costs on the main thread: a durable write (a run's end
// books four of them) and the sound-switch read behind every effect play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/CommonFunction.h"
#include "Common/PrivateUserDefault.h"
#include "engine/storage/SettingsStore.h"

namespace {

// A store of its own in the temporary folder, installed while it lives.
class BenchStore {
 public:
  BenchStore() {
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<engine::SettingsStore>((dir_ / "settings.sqlite").string());
    PrivateUserDefault::setStore(store_.get());
  }
  ~BenchStore() {
    PrivateUserDefault::setStore(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("progress-bench-" + std::to_string(::getpid()));
  std::unique_ptr<engine::SettingsStore> store_;
};

void BM_DurableSetter(benchmark::State& state) {
  BenchStore scratch;
  int value = 0;
  for (auto _ : state) PrivateUserDefault::setBestScore(++value);
}
BENCHMARK(BM_DurableSetter)->Unit(benchmark::kMicrosecond);

void BM_GatedEffectPlay(benchmark::State& state) {
  BenchStore scratch;
  PrivateUserDefault::setSound(true);
  for (auto _ : state) {
    const engine::EffectId id = CommonFunction::myEffectPlayWithFile("SE_Pass.mp3");
    CommonFunction::stopEffect(id);
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(BM_GatedEffectPlay);

}  // namespace

BENCHMARK_MAIN();
