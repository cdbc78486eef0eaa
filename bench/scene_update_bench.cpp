// One frame of the engine with a crowd of nodes, each running a nested action:
// forever (move and turn together, eased scale, a callback, a delay). The frame
// is the director's: queue drain, timers, actions, transforms and the draw
// submission through the null renderer.

#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

RefPtr<Action> nestedAction(int* calls) {
  return RepeatForever::create(Sequence::create({
      Spawn::create(
          {MoveBy::create(0.5f, Vec3{10, 20, 0}), RotateBy::create(0.5f, Vec3{0, 0, 90})}),
      EaseInOut::create(ScaleTo::create(0.25f, 1.5f), 2),
      CallFunc::create([calls] { ++*calls; }),
      Sequence::create({DelayTime::create(0.1f), ScaleTo::create(0.15f, 1.0f)}),
  }));
}

void sceneFrame(benchmark::State& state, bool drawToo) {
  Director& director = Director::getInstance();
  director.reset();
  const auto count = static_cast<int>(state.range(0));
  auto scene = Scene::create();
  int calls = 0;
  for (int i = 0; i < count; ++i) {
    auto node = Node::create();
    node->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 320));
    node->runAction(nestedAction(&calls));
    scene->addChild(node);
  }
  director.runWithScene(scene);
  constexpr float kFrame = 1.0f / 60;
  director.runFrame(kFrame);                                // enters the scene
  for (int i = 0; i < 120; ++i) director.runFrame(kFrame);  // every round has run once
  for (auto _ : state) {
    if (drawToo) {
      director.runFrame(kFrame);
    } else {
      director.getScheduler().update(kFrame);
      director.getActionManager().update(kFrame);
    }
  }
  benchmark::DoNotOptimize(calls);
  state.counters["nodes"] = static_cast<double>(count);
  director.reset();
}

void BM_UpdateFrame(benchmark::State& state) {
  sceneFrame(state, false);
}
void BM_WholeFrameWithNullRenderer(benchmark::State& state) {
  sceneFrame(state, true);
}

BENCHMARK(BM_UpdateFrame)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeFrameWithNullRenderer)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
