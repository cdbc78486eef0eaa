#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/sdl/AppLifecycle.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/RunOptions.h"

namespace {

using engine::sdl::FramePacer;

// An application's window: 960 x 640 when none is asked for, 480 x 320 at the least.
constexpr engine::sdl::WindowLimits kLimits{960, 640, 480, 320};

engine::sdl::ParsedOptions parseRunOptions(const std::vector<std::string>& arguments) {
  return engine::sdl::parseRunOptions(arguments, kLimits);
}

TEST(FramePacerTest, KeepsABeatAndRestartsAfterALateFrame) {
  FramePacer pacer;
  const double interval = 1.0 / 90;
  EXPECT_DOUBLE_EQ(pacer.nextWait(10.0, interval), 0);  // first frame at once
  // A frame that took a third of the interval waits out the rest of it.
  EXPECT_NEAR(pacer.nextWait(10.0 + interval / 3, interval), interval * 2 / 3, 1e-9);
  // That frame ran past its deadline (10 + 2 intervals): no wait, and the beat
  // is kept, so the next one waits for the third deadline.
  EXPECT_DOUBLE_EQ(pacer.nextWait(10.0 + interval * 2.2, interval), 0);
  EXPECT_NEAR(pacer.nextWait(10.0 + interval * 2.5, interval), interval * 0.5, 1e-9);
  // A stall of many intervals starts a new beat rather than a burst of frames.
  EXPECT_DOUBLE_EQ(pacer.nextWait(20.0, interval), 0);
  EXPECT_NEAR(pacer.nextWait(20.0, interval), interval, 1e-9);
  pacer.restart();
  EXPECT_DOUBLE_EQ(pacer.nextWait(30.0, interval), 0);
}

class CountingApplication final : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls += "B"; }
  void applicationWillEnterForeground() override { calls += "F"; }
  std::string calls;
};

// Focus loss and minimising often come together; the game hears one
// background step, and one foreground step when it is back.
TEST(AppLifecycleTest, BackgroundAndForegroundAlternate) {
  CountingApplication application;
  engine::sdl::AppLifecycle lifecycle(application);
  lifecycle.shown();  // already in front
  lifecycle.hidden();
  lifecycle.hidden();
  lifecycle.shown();
  lifecycle.shown();
  lifecycle.hidden();
  EXPECT_EQ(application.calls, "BFB");
  EXPECT_TRUE(lifecycle.inBackground());
}

TEST(RunOptionsTest, ParsesHeadlessRuns) {
  const auto parsed = parseRunOptions(
      {"--headless", "--frames", "30", "--screenshot", "a.png", "--size", "1136x640"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->frames, 30);
  EXPECT_EQ(parsed.options->screenshot, "a.png");
  EXPECT_EQ(parsed.options->width, 1136);
  EXPECT_EQ(parsed.options->height, 640);

  const auto defaults = parseRunOptions({});
  ASSERT_TRUE(defaults.options);
  EXPECT_FALSE(defaults.options->headless);
  EXPECT_EQ(defaults.options->width, 960);
  EXPECT_EQ(defaults.options->height, 640);
  EXPECT_TRUE(defaults.options->frameTimes.empty());

  const auto windowed = parseRunOptions({"--frame-times", "times.txt", "--gles"});
  ASSERT_TRUE(windowed.options) << windowed.error;
  EXPECT_FALSE(windowed.options->headless);
  EXPECT_EQ(windowed.options->frameTimes, "times.txt");
  EXPECT_EQ(windowed.options->context, engine::sdl::GlApi::Es30);
}

TEST(RunOptionsTest, RejectsWrongArguments) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--frames"},
      {"--headless", "--frame-times"},
      {"--headless", "--frames", "0"},
      {"--headless", "--frames", "3x"},
      {"--headless", "--size", "960"},
      {"--headless", "--size", "0x640"},
      {"--frames", "3"},  // frames without --headless
      {"--fulscreen"},
      {"--headless", "--screenshot", ""},  // would write nothing and say nothing
  };
  for (const auto& arguments : wrong) {
    const auto parsed = parseRunOptions(arguments);
    EXPECT_FALSE(parsed.options) << arguments.back();
    EXPECT_FALSE(parsed.error.empty());
  }
}

// The default and the smallest window are the application's, not the engine's:
// another application's limits hold for --size and a script's size steps alike.
TEST(RunOptionsTest, TheWindowLimitsAreTheApplications) {
  const engine::sdl::WindowLimits other{1000, 700, 500, 350};
  const auto defaults = engine::sdl::parseRunOptions({}, other);
  ASSERT_TRUE(defaults.options) << defaults.error;
  EXPECT_EQ(defaults.options->width, 1000);
  EXPECT_EQ(defaults.options->height, 700);
  EXPECT_EQ(defaults.options->minWidth, 500);
  EXPECT_EQ(defaults.options->minHeight, 350);
  const auto small = engine::sdl::parseRunOptions({"--size", "480x320"}, other);
  EXPECT_FALSE(small.options);
  EXPECT_NE(small.error.find("at least 500x350"), std::string::npos) << small.error;
  const auto script = engine::sdl::parseRunScript("{\"at\": 1, \"size\": [499, 400]}\n", {}, other);
  EXPECT_FALSE(script.steps);
  EXPECT_NE(script.error.find("at least [500, 350]"), std::string::npos) << script.error;
  EXPECT_TRUE(engine::sdl::parseRunScript("{\"at\": 1, \"size\": [500, 350]}\n", {}, other).steps);
}

// Below the design height the layout breaks; far above what a renderer holds,
// the framebuffers alone would take gigabytes.
TEST(RunOptionsTest, SizeIsKeptBetweenTheSmallestLayoutAndWhatARendererHolds) {
  struct Case {
    const char* size;
    const char* error;  // a part of the message; "" when accepted
  };
  const Case cases[] = {
      {"480x320", ""},
      {"8192x8192", ""},
      {"479x320", "too small: the game needs at least 480x320"},
      {"480x319", "too small"},
      {"10x10", "too small"},
      {"8193x640", "too large: at most 8192 pixels a side"},
      {"16384x16384", "too large"},
      {"99999999999x640", "needs WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    for (bool headless : {false, true}) {
      std::vector<std::string> arguments = {"--size", c.size};
      if (headless) arguments.push_back("--headless");
      const auto parsed = parseRunOptions(arguments);
      if (*c.error == '\0') {
        EXPECT_TRUE(parsed.options) << c.size << ": " << parsed.error;
      } else {
        EXPECT_FALSE(parsed.options) << c.size;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.size << ": " << parsed.error;
      }
    }
  }
}

}  // namespace
