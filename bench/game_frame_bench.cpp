// A frame of the game as a player sees it, on Mesa's software renderer: the
// application launched as the desktop build launches it (seed 1, character 1),
// stepped on a virtual clock, then frames 450 to 999 timed one by one (each
// ends with glFinish, so the render threads' work is inside the time). Beside
// them, the empty frame (clear and swap) at the same size. The scenes:
//  - World: the world of a run alone, driven by the dodge autopilot, past the
//    camera's start sweep;
//  - Playing: the game screen of a launch, its title touched at frame 200 and
//    the run driven by the solver autopilot through the steering controllers,
//    with its score, pause button and controllers over the world;
//  - Paused: that run paused at frame 450 by its pause button, the overlay
//    faded in, the frames after it timed;
//  - Result: that run crashed at frame 450, the frames timed once the result
//    screen is up;
//  - ResultAfterMission: a run driven past its first mission's distance (the
//    frames before drawn by the null renderer, so the case takes seconds),
//    crashed, the result screen with the mission met;
//  - LateRun: a run 130 s in (level 3 of the traffic), driven on;
//  - Title, Select, Reward: the title after the curtain, the character select
//    and the reward screen of character 2, from frame 450 on.
// Each case launches in a data folder of its own, with a settings store of its
// own there.
//
// Counters: median and 99th-percentile frame time, the main thread's processor
// time per frame (the rest is waiting for the render threads), operator new
// calls on the main thread per frame (the world's: cars and scenery pieces are made as the road
// goes by; the autopilot's own are left out) and per frame drawn with the
// world paused (the drawing's own),
// the most fragments a pixel any frame shaded from the press to the timed
// frames while the pause overlay or the result screen was up
// (first_frames_shaded_max: the world is drawn under them then), and
// over the 100 frames after the timed ones (counting
// stalls the pipeline, so it stays out of the times) draw calls, mesh
// triangles (instances included) and fragments per pixel: rasterised (every fragment the fragment
// stage was started for) and shaded (those that passed the depth test, which is what the early
// depth test lets through to the shader).
//
// Run it as the targets are stated: LP_NUM_THREADS=2 taskset -c 0,1
// build/bin/game_frame_bench (LP_NUM_THREADS defaults to 2).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/AutopilotTouches.h"
#include "CountingAllocator.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/GameData.h"
#include "Game/Model/ObjectsData.h"
#include "LaunchedGame.h"
#include "Scenes/GameScene.h"
#include "Scenes/RewardScene.h"
#include "Scenes/SelectScene.h"
#include "WorldDemoLayer.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/gl/GlFragmentCounter.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/FrameTimeLog.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr int kSweepFrames = 450;
constexpr int kTimedFrames = 550;
constexpr int kCountedFrames = 100;
// The game screen: its title wakes after the curtain (1.65 s).
constexpr int kTitleTouchFrame = 200;
// Frames from a press to its overlay being settled: the pause overlay's fade,
// and the result screen's 1 s after the crash and its menu's 0.3 s.
constexpr int kOverlayFrames = 45;
constexpr int kResultFrames = 150;
constexpr int kFramesPerSecond = 90;
constexpr int kWarmUpFrames = kFramesPerSecond;
// 130 s into the run: the traffic's level 3.
constexpr int kLateRunFrame = kTitleTouchFrame + 130 * kFramesPerSecond;

// Every case times the same frames of its screen on the wall clock, at the
// game's window size and at 1080p.
void timedFrames(benchmark::internal::Benchmark* frames) {
  frames->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
}
void atBothSizes(benchmark::internal::Benchmark* frames) {
  timedFrames(frames->Args({960, 640})->Args({1920, 1080}));
}

// The window, its context and the renderer, as the desktop runner makes them.
class Screen {
 public:
  Screen(int width, int height) {
    setenv("LP_NUM_THREADS", "2", 0);
    video_ = std::make_unique<sdl::SdlVideo>(true);
    if (!video_->ok()) return;
    // TARMAQUEST_GLES=1 measures on an OpenGL ES context.
    window_ = sdl::SdlWindow::open(
        {"bench", width, height, true, {8, 8, 8, 8, 24, 8}, false, sdl::glApiFromEnvironment()});
    if (!window_) return;
    renderer_ = std::make_unique<gl::GlRenderer>();
    // TARMAQUEST_BLOCKS=NAME measures one form of the pictures.
    if (!renderer_->init(blockChoiceFromEnvironment())) renderer_.reset();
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
BENCHMARK(BM_EmptyFrame)->Apply(atBothSizes);

// The game launched offscreen into `screen`, the first scene running; the
// captures still being written when a case ends are waited for.
LaunchedGame::Setup onScreen(Screen& screen, int width, int height,
                             AppDelegate::SceneFactory firstScene) {
  return {width, height, &screen.renderer(), std::move(firstScene),
          [&screen] { screen.renderer().waitForCaptures(); }};
}

// What drives a scene while it is measured: called before each frame; answers
// the allocations it made itself (they are a player's, not the game's).
using Driver = std::function<long long()>;

// One frame drawn and waited for.
void frameOf(LaunchedGame& game, Screen& screen, const Driver& drive) {
  drive();
  game.step();
  screen.present();
  game.advance();
}

void runUntil(LaunchedGame& game, Screen& screen, const Driver& drive, int frame) {
  while (game.frame() < frame) frameOf(game, screen, drive);
}

// Frames up to `frame` with the fragments each shades counted; answers the
// most a pixel of any of them shaded while `shown` held (an overlay's first
// frames, which the timed ones after it never see).
double runCountingUntil(LaunchedGame& game, Screen& screen, const Driver& drive, int frame,
                        const std::function<bool()>& shown, double pixels) {
  gl::GlFragmentCounter shaded(gl::GlFragmentCounter::Kind::PassedDepth);
  double most = 0;
  while (game.frame() < frame) {
    drive();
    shaded.begin();
    game.step();
    const double perPixel = static_cast<double>(shaded.end().value_or(0)) / pixels;
    if (shown()) most = std::max(most, perPixel);
    screen.present();
    game.advance();
  }
  return most;
}

// The timed frames, then the counted ones, then the drawing alone.
void measure(benchmark::State& state, LaunchedGame& game, Screen& screen, const Driver& drive) {
  FrameRecord record(kTimedFrames);
  long long driverAllocations = 0;
  const long long allocationsBefore = engine::testing::allocationCount();
  for (auto _ : state) {
    const sdl::FrameClock start = sdl::FrameClock::now();
    driverAllocations += drive();
    game.step();
    screen.present();
    const sdl::FrameClock end = sdl::FrameClock::now();
    game.advance();
    record.add(start, end);
    state.SetIterationTime(end.wallSeconds - start.wallSeconds);
  }
  const long long allocated =
      engine::testing::allocationCount() - allocationsBefore - driverAllocations;
  report(state, record);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocated) / static_cast<double>(kTimedFrames);

  gl::GlFragmentCounter rasterised(gl::GlFragmentCounter::Kind::Rasterised);
  gl::GlFragmentCounter shaded(gl::GlFragmentCounter::Kind::PassedDepth);
  double rasterisedSum = 0, shadedSum = 0, drawCalls = 0, triangles = 0;
  for (int i = 0; i < kCountedFrames; ++i) {
    drive();
    rasterised.begin();
    shaded.begin();
    game.step();
    rasterisedSum += static_cast<double>(rasterised.end().value_or(0));
    shadedSum += static_cast<double>(shaded.end().value_or(0));
    screen.present();
    game.advance();
    drawCalls += screen.renderer().lastFrameStats().drawCalls;
    triangles += static_cast<double>(screen.renderer().lastFrameStats().triangles);
  }
  const double pixels =
      static_cast<double>(state.range(0)) * static_cast<double>(state.range(1)) * kCountedFrames;
  if (rasterised.available()) state.counters["rasterised_per_pixel"] = rasterisedSum / pixels;
  if (shaded.available()) state.counters["shaded_per_pixel"] = shadedSum / pixels;
  state.counters["draw_calls"] = drawCalls / kCountedFrames;
  state.counters["mesh_triangles"] = triangles / kCountedFrames;

  // Drawing alone: the director paused, the same picture drawn again and again.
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

long long noDriver() {
  return 0;
}

RefPtr<Scene> worldScene() {
  auto layer = WorldDemoLayer::create(1);
  if (!layer) return nullptr;
  auto scene = Scene::create();
  scene->addChild(layer);
  return scene;
}

void BM_WorldFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  if (!screen.ok()) return state.SkipWithError("no offscreen GL context");
  LaunchedGame game(onScreen(screen, width, height, worldScene));
  if (!game.launched()) return state.SkipWithError("the game does not launch");
  const Driver drive = noDriver;
  runUntil(game, screen, drive, kSweepFrames);
  measure(state, game, screen, drive);
}
BENCHMARK(BM_WorldFrame)->Apply(atBothSizes);

void tap(Vec2 point) {
  constexpr int kFinger = 1;
  TouchInput::instance().began(kFinger, point);
  TouchInput::instance().ended(kFinger, point);
}

// Frames drawn by the null renderer up to `frame`, then a second of frames on
// the screen again (its textures upload, its shaders build) before anything is
// timed.
void fastForward(LaunchedGame& game, Screen& screen, const Driver& drive, int frame) {
  Director::getInstance().setRenderer(nullptr);
  runUntil(game, screen, drive, frame);
  Director::getInstance().setRenderer(&screen.renderer());
  runUntil(game, screen, drive, frame + kWarmUpFrames);
}

// The game screen of a launch, its title touched at frame 200 and its run
// under way at frame 450, the solver autopilot steering; `screenful` says
// what is measured after that.
enum class Screenful { Title, Playing, Paused, Result, ResultAfterMission, LateRun };

void measureGameScreen(benchmark::State& state, Screenful screenful) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  if (!screen.ok()) return state.SkipWithError("no offscreen GL context");
  LaunchedGame game(onScreen(screen, width, height, {}));
  if (!game.launched()) return state.SkipWithError("the game does not launch");
  AutopilotTouches autopilot;
  const Driver drive = [&autopilot] {
    const long long before = engine::testing::allocationCount();
    autopilot.beforeFrame();
    return engine::testing::allocationCount() - before;
  };
  if (screenful == Screenful::Title) {
    runUntil(game, screen, drive, kSweepFrames);
    return measure(state, game, screen, drive);
  }
  runUntil(game, screen, drive, kTitleTouchFrame);
  const Size winSize = Director::getInstance().getWinSize();
  tap({winSize.width * 0.5f, winSize.height * 0.5f});
  runUntil(game, screen, drive, kSweepFrames);
  GameScene* scene = runningGame();
  if (!scene || !scene->getIsGameStart() || scene->getIsGameOver())
    return state.SkipWithError("the run is not under way at frame 450");
  if (screenful == Screenful::Paused) {
    const std::optional<Vec2> pause = scene->getPausePoint();
    if (!pause) return state.SkipWithError("no pause button");
    tap(*pause);
    state.counters["first_frames_shaded_max"] = runCountingUntil(
        game, screen, drive, kSweepFrames + kOverlayFrames,
        [scene] { return scene->getChildByTag(GameScene::kPauseTag) != nullptr; },
        static_cast<double>(width) * height);
    if (!scene->getChildByTag(GameScene::kPauseTag))
      return state.SkipWithError("the pause overlay is not up");
  } else if (screenful == Screenful::Result || screenful == Screenful::ResultAfterMission) {
    if (screenful == Screenful::ResultAfterMission) {
      int frame = game.frame();
      while (!scene->getIsMissionAchieved() && !scene->getIsGameOver() && frame < kLateRunFrame)
        fastForward(game, screen, drive, frame += kFramesPerSecond);
      if (!scene->getIsMissionAchieved() || scene->getIsGameOver())
        return state.SkipWithError("the run does not reach its mission");
    }
    // A crash as the run meets one: the car thrown up and braking to a stop.
    scene->getGameLayer()->getManager()->endGame(false);
    state.counters["first_frames_shaded_max"] = runCountingUntil(
        game, screen, drive, game.frame() + kResultFrames,
        [scene] { return scene->getChildByTag(GameScene::kEndingTag) != nullptr; },
        static_cast<double>(width) * height);
    if (!scene->getChildByTag(GameScene::kEndingTag))
      return state.SkipWithError("the result screen is not up");
  } else if (screenful == Screenful::LateRun) {
    fastForward(game, screen, drive, kLateRunFrame);
    if (scene->getIsGameOver()) return state.SkipWithError("the autopilot crashed before 130 s");
    state.counters["level"] =
        scene->getGameLayer()->getManager()->getObjects()->gameData.carIntervalMode;
  }
  measure(state, game, screen, drive);
  if ((screenful == Screenful::Playing || screenful == Screenful::LateRun) &&
      scene->getIsGameOver())
    state.SkipWithError("the autopilot crashed during the timed frames");
  autopilot.release();
}

void BM_TitleFrame(benchmark::State& state) {
  measureGameScreen(state, Screenful::Title);
}
void BM_PlayingFrame(benchmark::State& state) {
  measureGameScreen(state, Screenful::Playing);
}
void BM_PausedFrame(benchmark::State& state) {
  measureGameScreen(state, Screenful::Paused);
}
void BM_ResultFrame(benchmark::State& state) {
  measureGameScreen(state, Screenful::Result);
}
void BM_ResultAfterMissionFrame(benchmark::State& state) {
  measureGameScreen(state, Screenful::ResultAfterMission);
}
void BM_LateRunFrame(benchmark::State& state) {
  measureGameScreen(state, Screenful::LateRun);
}
BENCHMARK(BM_TitleFrame)->Apply(atBothSizes);
BENCHMARK(BM_PlayingFrame)->Apply(atBothSizes);
BENCHMARK(BM_PausedFrame)->Apply(atBothSizes);
BENCHMARK(BM_ResultFrame)->Apply(atBothSizes);
BENCHMARK(BM_ResultAfterMissionFrame)->Apply(atBothSizes);
BENCHMARK(BM_LateRunFrame)->Apply(atBothSizes);

// A collection screen launched as the first scene, idle from frame 450 on.
void measureCollectionScreen(benchmark::State& state, const AppDelegate::SceneFactory& first) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  if (!screen.ok()) return state.SkipWithError("no offscreen GL context");
  LaunchedGame game(onScreen(screen, width, height, first));
  if (!game.launched()) return state.SkipWithError("the game does not launch");
  const Driver drive = noDriver;
  runUntil(game, screen, drive, kSweepFrames);
  measure(state, game, screen, drive);
}

void BM_SelectFrame(benchmark::State& state) {
  measureCollectionScreen(state, [] { return SelectScene::createScene(); });
}
void BM_RewardFrame(benchmark::State& state) {
  measureCollectionScreen(state, [] { return RewardScene::createScene(2); });
}
BENCHMARK(BM_SelectFrame)->Apply(atBothSizes);
BENCHMARK(BM_RewardFrame)->Apply(atBothSizes);

}  // namespace

BENCHMARK_MAIN();
