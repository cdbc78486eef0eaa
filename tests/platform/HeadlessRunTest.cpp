#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImageCompare.h"
#include "RunOnGl.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/platform/sdl/FrameTimeLog.h"
#include "engine/platform/sdl/InputMapper.h"
#include "engine/platform/sdl/RunScript.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Launches like a game: context attributes first, then a view of its own
// and a scene whose colour depends on how many frames have been drawn.
class TestGame final : public Application {
 public:
  void initGLContextAttrs() override {
    steps += "attrs ";
    setGLContextAttrs({8, 8, 8, 8, 24, 8});
  }
  bool applicationDidFinishLaunching() override {
    steps += "launch ";
    if (!getView()) setView(View::create("Test Game"));
    frameSize = getView()->getFrameSize();
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    director.setAnimationInterval(1.0 / 90);
    auto scene = Scene::create();
    auto layer = LayerColor::create({255, 0, 0, 255});
    scene->addChild(layer);
    // Red until the third frame's step, then green: the capture must show the
    // last frame, not the first.
    layer->schedule(
        [raw = layer.get(), count = 0](float) mutable {
          if (++count >= 3) raw->setColor({0, 255, 0});
        },
        0, "turn");
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

  std::string steps;
  Size frameSize;
};

TEST(HeadlessRunTest, DrawsTheFramesAskedForAndCapturesTheLast) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto shot =
      std::filesystem::temp_directory_path() / ("headless-" + std::to_string(::getpid()) + ".png");
  TestGame game;
  sdl::RunOptions options;
  options.headless = true;
  options.frames = 4;
  options.screenshot = shot.string();
  options.width = 400;
  options.height = 300;
  // The end of the loop is told once, after the last frame.
  int frames = 0;
  std::vector<int> endedAfter;
  options.beforeFrame = [&frames](double) { ++frames; };
  options.loopEnded = [&] { endedAfter.push_back(frames); };
  EXPECT_EQ(engine::testing::runOnGl(game, options), 0);
  EXPECT_EQ(endedAfter, std::vector<int>{4});
  EXPECT_EQ(game.steps, "attrs launch ");
  EXPECT_EQ(game.frameSize, (Size{400, 300}));
  EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr) << "the run ends its scene";

  const auto picture = imgdiff::loadPicture(shot.string());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 400);
  EXPECT_EQ(picture->height, 300);
  const std::uint8_t* centre = &picture->rgba[(150 * 400 + 200) * 4];
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[1], 255);
  std::filesystem::remove(shot);
}

// Counts what a run asks of the renderer its caller handed in, and answers
// every capture as written.
class CountingRenderer final : public Renderer {
 public:
  struct Seen {
    int frames = 0;
    int finished = 0;
    std::vector<std::string> captures;
  };
  explicit CountingRenderer(Seen& seen) : seen_(seen) {}
  void beginFrame(const FrameInfo&) override {}
  void drawPassPart(const RenderPass&, std::size_t, std::size_t) override {}
  void endFrame() override { ++seen_.frames; }
  void finish() override { ++seen_.finished; }
  void captureNextFrame(const std::string& path, CaptureCallback done) override {
    seen_.captures.push_back(path);
    MainThreadQueue::instance().post([done = std::move(done), path] { done(true, path); });
  }

 private:
  Seen& seen_;
};

// The platform draws with what its caller makes, once, in the window's
// context and for the largest frame the run will draw; a caller that makes
// nothing ends the run at launch.
TEST(HeadlessRunTest, DrawsWithTheRendererItsCallerMakes) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto shot =
      std::filesystem::temp_directory_path() / ("handed-" + std::to_string(::getpid()) + ".png");
  sdl::RunOptions options;
  options.headless = true;
  options.frames = 3;
  options.screenshot = shot.string();
  options.width = 400;
  options.height = 300;
  CountingRenderer::Seen seen;
  std::vector<Size> asked;
  const RendererMaker counting = [&](Size largest) -> std::unique_ptr<Renderer> {
    asked.push_back(largest);
    return std::make_unique<CountingRenderer>(seen);
  };
  {
    TestGame game;
    EXPECT_EQ(sdl::runApplication(game, options, counting), sdl::kExitOk);
  }
  EXPECT_EQ(asked, std::vector<Size>{Size(400, 300)});
  EXPECT_EQ(seen.frames, 3);
  EXPECT_EQ(seen.finished, 3) << "a headless frame waits for its drawing";
  EXPECT_EQ(seen.captures, std::vector<std::string>{shot.string()});
  EXPECT_FALSE(std::filesystem::exists(shot)) << "the GL renderer was not made behind its back";

  TestGame refused;
  engine::LogCapture log;
  EXPECT_EQ(sdl::runApplication(refused, options, [](Size) { return nullptr; }), sdl::kExitFailed);
  EXPECT_TRUE(log.contains("no window to draw in"));
}

// Every screenshot failure is told apart: a place that cannot take the file is
// refused before the game starts, with the system's reason; a write cut short
// (here by a file-size limit, as a full disk would) is reported after the run,
// and leaves no partial file. Each kind has an exit code of its own.
TEST(HeadlessRunTest, AScreenshotThatCannotBeWrittenSaysWhyWithAnExitCodeOfItsKind) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto folder =
      std::filesystem::temp_directory_path() / ("headless-shots-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    std::string path;
    rlim_t sizeLimit;  // RLIM_INFINITY: none
    int exitCode;
    std::string said;
  };
  const Case cases[] = {
      {"/nonexistent-folder/shot.png", RLIM_INFINITY, sdl::kExitBadArguments,
       "cannot write into /nonexistent-folder: No such file or directory"},
      {folder.string(), RLIM_INFINITY, sdl::kExitBadArguments, "it is a folder, not a file"},
      {(folder / "shot.bmp").string(), RLIM_INFINITY, sdl::kExitBadArguments,
       "neither .png nor .jpg"},
      {(folder / "shot.png").string(), 64, sdl::kExitOutputLost, "File too large"},
      {(folder / "shot.jpg").string(), 64, sdl::kExitOutputLost, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TestGame game;
    sdl::RunOptions options;
    options.headless = true;
    options.frames = 1;
    options.screenshot = c.path;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = c.sizeLimit;
    engine::LogCapture log;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int exitCode = engine::testing::runOnGl(game, options);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_TRUE(log.contains(c.said)) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_EQ(game.steps.empty(), c.exitCode == sdl::kExitBadArguments) << "refused up front";
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no partial picture is left";
  std::filesystem::remove_all(folder);
}

struct FrameTimes {
  std::vector<std::pair<double, double>> lines;  // main, wall
  bool wellFormed = true;
};

FrameTimes readFrameTimes(const std::filesystem::path& path) {
  FrameTimes out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double main = -1, wall = -1;
    std::string rest;
    if (!(fields >> main >> wall) || (fields >> rest)) out.wellFormed = false;
    out.lines.emplace_back(main, wall);
  }
  return out;
}

std::filesystem::path scratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

// Each line is written when the next frame starts: a frame's wall time runs to
// the next start, the last one's to the end of its drawing; the main thread's
// time is what it spent between the frame's start and the end of its drawing.
TEST(FrameTimeLogTest, OneLineAFrameOfMainThreadAndWallMilliseconds) {
  const auto path = scratchFile("frame-times-log");
  {
    sdl::FrameTimeLog log;
    ASSERT_TRUE(log.open(path.string()));
    log.frameStarted({1.000, 5.000});
    log.frameDrawn({1.004, 5.003});
    log.frameStarted({1.011, 5.0035});  // 7 ms of waiting for the beat
    log.frameDrawn({1.020, 5.010});
    log.stopped();  // the loop stops: the frame ends where its drawing did
    log.stopped();
    log.frameStarted({2.000, 6.000});
    log.frameDrawn({2.001, 6.001});
  }  // closing writes the pending frame
  const FrameTimes times = readFrameTimes(path);
  EXPECT_TRUE(times.wellFormed);
  ASSERT_EQ(times.lines.size(), 3u);
  const std::pair<double, double> expected[] = {{3.0, 11.0}, {6.5, 9.0}, {1.0, 1.0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(times.lines[i].first, expected[i].first, 1e-3) << i;
    EXPECT_NEAR(times.lines[i].second, expected[i].second, 1e-3) << i;
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(sdl::FrameTimeLog().open("/nonexistent-folder/times.txt"));
}

TEST(HeadlessRunTest, FrameTimesHaveALineForEveryFrameDrawn) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto path = scratchFile("frame-times-run");
  sdl::RunOptions options;
  options.headless = true;
  options.frames = 5;
  options.width = 200;
  options.height = 100;
  options.frameTimes = path.string();
  {
    TestGame game;
    ASSERT_EQ(engine::testing::runOnGl(game, options), 0);
  }
  const FrameTimes times = readFrameTimes(path);
  EXPECT_TRUE(times.wellFormed);
  ASSERT_EQ(times.lines.size(), 5u);
  for (const auto& [main, wall] : times.lines) {
    EXPECT_GT(wall, 0);
    EXPECT_GE(main, 0);
    // One thread cannot spend more processor time than the time that passed.
    EXPECT_LE(main, wall + 0.5);
  }
  std::filesystem::remove(path);

  // Where they cannot go is a wrong option; lines the disk refused (full) are
  // an output lost, not a success.
  options.frameTimes = "/nonexistent-folder/times.txt";
  {
    TestGame unwritable;
    EXPECT_EQ(engine::testing::runOnGl(unwritable, options), sdl::kExitBadArguments);
    EXPECT_EQ(unwritable.steps, "") << "nothing launched";
  }
  options.frameTimes = "/dev/full";
  TestGame full;
  engine::LogCapture log;
  EXPECT_EQ(engine::testing::runOnGl(full, options), sdl::kExitOutputLost);
  EXPECT_TRUE(log.contains("the frame times /dev/full were not written in full: No space left"))
      << ::testing::PrintToString(log.lines());
}

// Records what a script does to it, with the run's time of each event.
class ScriptedGame final : public Application {
 public:
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override {
    if (!getView()) setView(View::create("Scripted Game"));
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    director.setAnimationInterval(1.0 / 90);
    auto scene = Scene::create();
    KeyTouchTable keys;
    keys.add({"Left"}, KeyTouch::hold({60, 60}));
    keys.add({"Space"}, KeyTouch::tap({240, 160}));
    keys.add({"Pad A"}, KeyTouch::tap({100, 100}));
    keys.add({"Pad Stick Left", "Pad Left"}, KeyTouch::hold({50, 50}));
    engine::setKeyTouchTable(*scene, std::move(keys));
    auto layer = LayerColor::create({0, 0, 255, 255});
    scene->addChild(layer);
    auto listener = TouchOneByOneListener::create();
    listener->onTouchBegan = [this](const Touch& t) {
      note("began", t);
      return true;
    };
    listener->onTouchMoved = [this](const Touch& t) { note("moved", t); };
    listener->onTouchEnded = [this](const Touch& t) { note("ended", t); };
    engine::TouchDispatcher::instance().addListener(listener, layer.get());
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { events.push_back(stamp() + " background"); }
  void applicationWillEnterForeground() override { events.push_back(stamp() + " foreground"); }

  static std::string stamp() {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", sdl::runSeconds());
    return text;
  }
  void note(const char* phase, const Touch& t) {
    char text[96];
    std::snprintf(text, sizeof text, " %s %d %g,%g", phase, t.getId(), t.getLocation().x,
                  t.getLocation().y);
    events.push_back(stamp() + text);
  }

  std::vector<std::string> events;
};

// A headless 480 x 320 run of `script`.
sdl::RunOptions scriptedRun(std::optional<std::vector<sdl::ScriptStep>> script) {
  sdl::RunOptions options;
  options.headless = true;
  options.width = 480;
  options.height = 320;
  options.script = std::move(script);
  return options;
}

// Steps land before the frame of their time (frame k at k/90 s exactly); the
// run ends at its quit step, and every screenshot asked for is written.
TEST(HeadlessRunTest, AScriptDrivesTheRunOnTheVirtualClock) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto shot =
      std::filesystem::temp_directory_path() / ("scripted-" + std::to_string(::getpid()) + ".png");
  const std::string text =
      "{\"at\": 0.1, \"tap\": [10, 20]}\n"
      "{\"at\": 0.5, \"down\": [30, 40], \"id\": 7}\n"
      "{\"at\": 0.52, \"move\": [35, 40], \"id\": 7}\n"
      "{\"at\": 0.6, \"up\": [36, 40], \"id\": 7}\n"
      "{\"at\": 1, \"keyDown\": \"Left\"}\n"
      "{\"at\": 1.2, \"keyUp\": \"Left\"}\n"
      "{\"at\": 1.3, \"key\": \"Space\"}\n"
      "{\"at\": 1.3, \"key\": \"Right\"}\n"
      "{\"at\": 1.4, \"screenshot\": \"" +
      shot.string() +
      "\"}\n"
      "{\"at\": 2, \"background\": true}\n"
      "{\"at\": 2.5, \"tap\": [1, 1]}\n"
      "{\"at\": 3, \"foreground\": true}\n"
      "{\"at\": 3.1, \"autopilot\": true}\n"
      "{\"at\": 4, \"quit\": true}\n"
      "{\"at\": 9, \"tap\": [5, 5]}\n";
  const auto parsed = sdl::parseRunScript(text, {"autopilot"}, sdl::WindowLimits{});
  ASSERT_TRUE(parsed.steps) << parsed.error;

  ScriptedGame game;
  sdl::RunOptions options;
  options.headless = true;
  options.width = 480;
  options.height = 320;
  options.script = parsed.steps;
  std::vector<std::string> switches;
  options.onSwitch = [&switches](std::string_view name, bool on) {
    switches.push_back(ScriptedGame::stamp() + " " + std::string(name) + (on ? " on" : " off"));
  };
  double lastFrame = -1;
  options.beforeFrame = [&lastFrame](double seconds) { lastFrame = seconds; };
  ASSERT_EQ(engine::testing::runOnGl(game, options), 0);

  using sdl::InputMapper;
  const std::string tap = std::to_string(InputMapper::kTapId);
  const std::string hold = std::to_string(InputMapper::kFirstKeyId);
  // 0.52 s is between frames 46 and 47: its move comes before frame 47. The
  // tap while in the background reaches the screen all the same (the loop is
  // stopped, the touch is not lost), and is seen at the first frame back.
  EXPECT_EQ(game.events, (std::vector<std::string>{
                             "0.1000 began " + tap + " 10,20", "0.1000 ended " + tap + " 10,20",
                             "0.5000 began 7 30,40", "0.5222 moved 7 35,40", "0.6000 ended 7 36,40",
                             "1.0000 began " + hold + " 60,60", "1.2000 ended " + hold + " 60,60",
                             "1.3000 began " + tap + " 240,160", "1.3000 ended " + tap + " 240,160",
                             "2.0000 background", "2.5000 began " + tap + " 1,1",
                             "2.5000 ended " + tap + " 1,1", "3.0000 foreground"}));
  EXPECT_EQ(switches, (std::vector<std::string>{"3.1000 autopilot on"}));
  EXPECT_NEAR(lastFrame, 359.0 / 90, 1e-9) << "the quit step at 4 s ends the run before frame 360";
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
}

// A script's pad inputs are played on SDL's virtual game controller: they
// come back as the controller's events, which touch what the scene's table
// says, as a real pad's presses do (the stick past half way, the D-pad).
TEST(HeadlessRunTest, AScriptsPadInputsComeThroughAVirtualController) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto parsed = sdl::parseRunScript(
      "{\"at\": 0.1, \"key\": \"Pad A\"}\n"
      "{\"at\": 0.2, \"keyDown\": \"Pad Stick Left\"}\n"
      "{\"at\": 0.3, \"keyUp\": \"Pad Stick Left\"}\n"
      "{\"at\": 0.4, \"keyDown\": \"Pad Left\"}\n"
      "{\"at\": 0.5, \"keyUp\": \"Pad Left\"}\n"
      "{\"at\": 0.6, \"quit\": true}\n",
      {}, sdl::WindowLimits{});
  ASSERT_TRUE(parsed.steps) << parsed.error;
  ScriptedGame game;
  ASSERT_EQ(engine::testing::runOnGl(game, scriptedRun(parsed.steps)), 0);
  const std::string tap = std::to_string(sdl::InputMapper::kTapId);
  const std::string hold = std::to_string(sdl::InputMapper::kFirstKeyId);
  EXPECT_EQ(game.events,
            (std::vector<std::string>{
                "0.1000 began " + tap + " 100,100", "0.1000 ended " + tap + " 100,100",
                "0.2000 began " + hold + " 50,50", "0.3000 ended " + hold + " 50,50",
                "0.4000 began " + hold + " 50,50", "0.5000 ended " + hold + " 50,50"}));
}

TEST(HeadlessRunTest, AScriptFailsWhenAScreenshotCannotBeWritten) {
  setenv("LP_NUM_THREADS", "2", 0);
  const auto parsed = sdl::parseRunScript(
      "{\"at\": 0.2, \"screenshot\": \"/nonexistent-folder/a.png\"}\n", {}, sdl::WindowLimits{});
  ASSERT_TRUE(parsed.steps) << parsed.error;
  ScriptedGame game;
  sdl::RunOptions options;
  options.headless = true;
  options.script = parsed.steps;
  engine::LogCapture log;
  EXPECT_EQ(engine::testing::runOnGl(game, options), sdl::kExitBadArguments);
  EXPECT_TRUE(log.contains("/nonexistent-folder: No such file or directory"));
}

// A window-sized green layer on red: a capture of the window shows how much of
// it the scene's layout covers.
class CoveringGame final : public Application {
 public:
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override {
    if (!getView()) setView(View::create("Covering Game"));
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    director.setAnimationInterval(1.0 / 90);
    director.setClearColor({255, 0, 0, 255});
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 255, 0, 255}));
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The size verb resizes the offscreen window as a window manager would: the
// frames after it are drawn at the new size and laid out for it, wider and
// taller than the window began included, and a capture asked for in the same
// frame (before the resize or after it) is written at the new size.
TEST(HeadlessRunTest, AScriptResizesTheWindowAndCapturesAtTheNewSize) {
  setenv("LP_NUM_THREADS", "2", 0);
  const std::string stem =
      (std::filesystem::temp_directory_path() / ("resized-" + std::to_string(::getpid()))).string();
  struct Shot {
    const char* name;
    int width, height;
  };
  const Shot shots[] = {{"-first.png", 480, 320},
                        {"-before.png", 1200, 400},
                        {"-after.png", 640, 512},
                        {"-tall.png", 600, 900}};
  const std::string text = "{\"at\": 0.1, \"screenshot\": \"" + stem + shots[0].name +
                           "\"}\n"
                           "{\"at\": 0.2, \"screenshot\": \"" +
                           stem + shots[1].name +
                           "\"}\n"
                           "{\"at\": 0.2, \"size\": [1200, 400]}\n"
                           "{\"at\": 0.3, \"size\": [640, 512]}\n"
                           "{\"at\": 0.3, \"screenshot\": \"" +
                           stem + shots[2].name +
                           "\"}\n"
                           "{\"at\": 0.4, \"size\": [600, 900]}\n"
                           "{\"at\": 0.4, \"screenshot\": \"" +
                           stem + shots[3].name + "\"}\n";
  const auto parsed = sdl::parseRunScript(text, {}, sdl::WindowLimits{});
  ASSERT_TRUE(parsed.steps) << parsed.error;
  CoveringGame game;
  ASSERT_EQ(engine::testing::runOnGl(game, scriptedRun(parsed.steps)), 0);
  for (const Shot& shot : shots) {
    const std::string path = stem + shot.name;
    const auto picture = imgdiff::loadPicture(path);
    ASSERT_TRUE(picture) << path;
    EXPECT_EQ(picture->width, shot.width) << path;
    EXPECT_EQ(picture->height, shot.height) << path;
    int notGreen = 0;
    for (std::size_t i = 0; i < picture->rgba.size(); i += 4)
      if (picture->rgba[i] > 128 || picture->rgba[i + 1] < 128) ++notGreen;
    EXPECT_EQ(notGreen, 0) << path << ": the layer does not cover the window";
    std::filesystem::remove(path);
  }
}

// A game whose scene is a few hundred coloured quads, for long runs.
class BusyGame final : public Application {
 public:
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override {
    if (!getView()) setView(View::create("Busy Game"));
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    auto scene = Scene::create();
    for (int i = 0; i < 300; ++i) {
      auto quad = LayerColor::create({static_cast<std::uint8_t>(i), 80, 160, 255}, 40, 30);
      quad->setPosition(static_cast<float>(i % 12) * 40, static_cast<float>(i / 12 % 10) * 30);
      scene->addChild(quad);
    }
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Offscreen surfaces have no real swap: unless each frame is waited for, the
// software renderer keeps queueing the frames' work and memory grows without end.
TEST(HeadlessRunTest, ALongRunKeepsItsMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory: peak memory says "
                  "nothing about a leak here";
#endif
  setenv("LP_NUM_THREADS", "2", 0);
  sdl::RunOptions options;
  options.headless = true;
  options.width = 480;
  options.height = 320;
  {  // one application at a time: the warm-up's is gone before the long run's
    BusyGame warmUp;
    options.frames = 30;
    ASSERT_EQ(engine::testing::runOnGl(warmUp, options), 0);
  }
  const long before = peakResidentKilobytes();
  BusyGame longRun;
  options.frames = 900;
  ASSERT_EQ(engine::testing::runOnGl(longRun, options), 0);
  EXPECT_LT(peakResidentKilobytes() - before, 64 * 1024) << "kilobytes grown over 900 frames";
}

}  // namespace
