// A frame of the game as a player sees it, on Mesa's software renderer: the
// application launched as the desktop build launches it (the world of a run,
// seed 1, character 1), stepped on a virtual clock past the camera's start
// sweep, then frames 450 to 999 timed one by one (each ends with glFinish, so
// the render threads' work is inside the time). Beside it, the empty frame
// (clear and swap) at the same size.
//
// Counters: median and 99th-percentile frame time, the main thread's processor
// time per frame (the rest is waiting for the render threads), operator new
// calls on the main thread per frame (the world's: cars and scenery pieces are made as the road
// goes by) and per frame drawn with the world paused (the drawing's own), and
// over the 100 frames after the timed ones (counting
// stalls the pipeline, so it stays out of the times) draw calls and fragments
// per pixel: rasterised (every fragment the fragment stage was started for) and
// shaded (those that passed the depth test, which is what the early depth test
// lets through to the shader).
//
// Run it as the targets are stated: LP_NUM_THREADS=2 taskset -c 0,1
// build/bin/game_frame_bench (LP_NUM_THREADS defaults to 2).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "App/AppDelegate.h"
#include "CountingAllocator.h"
#include "WorldDemoLayer.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/platform/gl/GlFragmentCounter.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/FrameTimeLog.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr int kSweepFrames = 450;
constexpr int kTimedFrames = 550;
constexpr int kCountedFrames = 100;

// The window, its context and the renderer, as the desktop runner makes them.
class Screen {
 public:
  Screen(int width, int height) {
    setenv("LP_NUM_THREADS", "2", 0);
    video_ = std::make_unique<sdl::SdlVideo>(true);
    if (!video_->ok()) return;
    window_ = sdl::SdlWindow::open({"bench", width, height, true, {8, 8, 8, 8, 24, 8}});
    if (!window_) return;
    renderer_ = std::make_unique<gl::GlRenderer>();
    if (!renderer_->init()) renderer_.reset();
  }
  bool ok() const { return renderer_ != nullptr; }
  gl::GlRenderer& renderer() { return *renderer_; }
  void present() {
    window_->swap();
    renderer_->finish();
  }

 private:
  std::unique_ptr<sdl::SdlVideo> video_;
  std::unique_ptr<sdl::SdlWindow> window_;
  std::unique_ptr<gl::GlRenderer> renderer_;
};

struct FrameRecord {
  std::vector<double> wallMs;
  std::vector<double> mainMs;
  explicit FrameRecord(std::size_t frames) {
    wallMs.reserve(frames);
    mainMs.reserve(frames);
  }
  void add(const sdl::FrameClock& start, const sdl::FrameClock& end) {
    wallMs.push_back((end.wallSeconds - start.wallSeconds) * 1000);
    mainMs.push_back((end.mainThreadSeconds - start.mainThreadSeconds) * 1000);
  }
};

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void report(benchmark::State& state, const FrameRecord& record) {
  state.counters["median_ms"] = percentile(record.wallMs, 0.5);
  state.counters["p99_ms"] = percentile(record.wallMs, 0.99);
  state.counters["main_thread_ms"] = percentile(record.mainMs, 0.5);
}

void BM_EmptyFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  if (!screen.ok()) return state.SkipWithError("no offscreen GL context");
  FrameInfo frame;
  frame.framebufferWidth = width;
  frame.framebufferHeight = height;
  frame.designSize = {320.0f * static_cast<float>(width) / static_cast<float>(height), 320};
  FrameRecord record(kTimedFrames);
  for (auto _ : state) {
    const sdl::FrameClock start = sdl::FrameClock::now();
    screen.renderer().beginFrame(frame);
    screen.renderer().endFrame();
    screen.present();
    const sdl::FrameClock end = sdl::FrameClock::now();
    record.add(start, end);
    state.SetIterationTime(end.wallSeconds - start.wallSeconds);
  }
  report(state, record);
}
BENCHMARK(BM_EmptyFrame)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The game launched offscreen into `screen`, the first scene running.
class Game {
 public:
  Game(Screen& screen, int width, int height)
      : random_(1), randomScope_(random_), app_({TARMAQUEST_ASSET_DIR, worldScene, {}}) {
    View::setFactory([width, height](const std::string& title) {
      return makeRef<View>(title, Size{static_cast<float>(width), static_cast<float>(height)});
    });
    Director& director = Director::getInstance();
    director.setRenderer(&screen.renderer());
    director.setFrameSize(width, height);
    director.setClock(&clock_);
    app_.initGLContextAttrs();
    launched_ = app_.applicationDidFinishLaunching();
  }
  ~Game() {
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    director.setClock(nullptr);
    View::setFactory({});
  }
  bool launched() const { return launched_; }
  void step() {
    MainThreadQueue::instance().drain();
    Director::getInstance().mainLoop();
  }
  void advance() { clock_.advance(Director::getInstance().getAnimationInterval()); }

 private:
  static RefPtr<Scene> worldScene() {
    auto layer = WorldDemoLayer::create(1);
    if (!layer) return nullptr;
    auto scene = Scene::create();
    scene->addChild(layer);
    return scene;
  }

  SeededRandom random_;
  ScopedRandomSource randomScope_;
  VirtualClock clock_;
  AppDelegate app_;
  bool launched_ = false;
};

void BM_WorldFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  if (!screen.ok()) return state.SkipWithError("no offscreen GL context");
  Game game(screen, width, height);
  if (!game.launched()) return state.SkipWithError("the game does not launch");
  for (int i = 0; i < kSweepFrames; ++i) {
    game.step();
    screen.present();
    game.advance();
  }
  FrameRecord record(kTimedFrames);
  const long long allocationsBefore = engine::testing::allocationCount();
  for (auto _ : state) {
    const sdl::FrameClock start = sdl::FrameClock::now();
    game.step();
    screen.present();
    const sdl::FrameClock end = sdl::FrameClock::now();
    game.advance();
    record.add(start, end);
    state.SetIterationTime(end.wallSeconds - start.wallSeconds);
  }
  const long long allocated = engine::testing::allocationCount() - allocationsBefore;
  report(state, record);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocated) / static_cast<double>(kTimedFrames);

  gl::GlFragmentCounter rasterised(gl::GlFragmentCounter::Kind::Rasterised);
  gl::GlFragmentCounter shaded(gl::GlFragmentCounter::Kind::PassedDepth);
  double rasterisedSum = 0, shadedSum = 0, drawCalls = 0;
  for (int i = 0; i < kCountedFrames; ++i) {
    rasterised.begin();
    shaded.begin();
    game.step();
    rasterisedSum += static_cast<double>(rasterised.end().value_or(0));
    shadedSum += static_cast<double>(shaded.end().value_or(0));
    screen.present();
    game.advance();
    drawCalls += screen.renderer().lastFrameStats().drawCalls;
  }
  const double pixels = static_cast<double>(width) * height * kCountedFrames;
  if (rasterised.available()) state.counters["rasterised_per_pixel"] = rasterisedSum / pixels;
  if (shaded.available()) state.counters["shaded_per_pixel"] = shadedSum / pixels;
  state.counters["draw_calls"] = drawCalls / kCountedFrames;

  // Drawing alone: the director paused, the same world drawn again and again.
  Director::getInstance().pause();
  game.step();
  screen.present();
  const long long drawingBefore = engine::testing::allocationCount();
  for (int i = 0; i < kCountedFrames; ++i) {
    game.step();
    screen.present();
  }
  state.counters["draw_allocations_per_frame"] =
      static_cast<double>(engine::testing::allocationCount() - drawingBefore) / kCountedFrames;
}
BENCHMARK(BM_WorldFrame)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
