/*
 * Feeds argument lists to the command-line parser and checks either the options it fills in or the
 * error it returns. A parse that succeeds sets options, which the tests test before dereferencing;
 * a refused one leaves options unset and puts the reason in error. The window limits are passed in
 * with each call, giving both the default size and the smallest one allowed. The same limits also
 * go to the script parser, so a size step in a script is held to them as well.
 */
#include "engine/platform/sdl/RunOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application's window: 960 x 640 when none is asked for, 480 x 320 at the least.
constexpr engine::sdl::WindowLimits kLimits{960, 640, 480, 320};

// Fixes the limits at kLimits, so tests that are not about limits pass arguments alone;
// TheWindowLimitsAreTheApplications calls the engine's function directly to pass others.
engine::sdl::ParsedOptions parseRunOptions(const std::vector<std::string>& arguments) {
  return engine::sdl::parseRunOptions(arguments, kLimits);
}

TEST(RunOptionsTest, ParsesHeadlessRuns) {
  const auto parsed = parseRunOptions(
      {"--headless", "--frames", "30", "--screenshot", "a.png", "--size", "1136x640"});
  // ASSERT rather than EXPECT, since the lines below dereference options and must not run when it
  // is unset.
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
  // The bad --frames values come with --headless, so the rule that frames need it is already met
  // and the value itself is at fault. "3x" has to fail as a whole instead of being read as 3.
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
  // All four numbers differ from kLimits. 480x320 below is the smallest size kLimits accepts, yet
  // it must fail here against 500x350.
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
  // The width is one pixel short while the height is fine, so one side below its limit is enough
  // to refuse the step; exactly 500 by 350 passes further down.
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
  // Sizes sit on each bound and one pixel past it: 480x320 and 8192x8192 pass, 479, 319 and 8193
  // fail. The eleven-digit width does not fit a 32-bit int and is reported as a malformed size,
  // not as too large.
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
