/*
 * Passes argument lists to parseDemoOptions, which takes the demo's own options and the general
 * run options in one list and in mixed order. Accepted lists are checked field by field, with the
 * defaults of an empty list, and refused ones by their message.
 */
#include "DemoOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoOptions, OwnOptionsAndThePlatformsMix) {
  std::string error;
  const auto options =
      parseDemoOptions({"--headless", "--character", "8", "--frames", "270", "--seed", "42",
                        "--screenshot", "a.png", "--size", "568x320"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->character, 8);
  EXPECT_EQ(options->seed, 42u);
  EXPECT_TRUE(options->run.headless);
  EXPECT_EQ(options->run.frames, 270);
  EXPECT_EQ(options->run.screenshot, "a.png");
  // The width is the part of 568x320 before the x.
  EXPECT_EQ(options->run.width, 568);

  const auto defaults = parseDemoOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->character, 1);
  EXPECT_EQ(defaults->seed, 1u);
  EXPECT_FALSE(defaults->run.headless);
}

TEST(DemoOptions, WrongArgumentsSayWhy) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--character", "11"}, "--character needs a character from 1 to 10, not '11'"},
      {{"--character", "0"}, "--character needs a character from 1 to 10, not '0'"},
      {{"--character", "3x"}, "--character needs a character from 1 to 10, not '3x'"},
      {{"--seed", "-4"}, "--seed needs a whole number, not '-4'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--frames", "10"}, "--frames and --screenshot need --headless"},
      {{"--speed", "2"}, "unknown argument '--speed'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseDemoOptions(c.arguments, error));
    // The whole message must match, including the quoted argument, not just its start.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
