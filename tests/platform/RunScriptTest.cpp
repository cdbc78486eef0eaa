/*
 * Parses run scripts, text with one JSON object a line, and checks the steps that come out or the
 * error that names the bad line. A line pairs a time, "at", with one verb, and its value lands in
 * the step's point, id, name, size or on field depending on that verb. Parsing takes two more
 * inputs from the application: the switch names it accepts as verbs, and the window limits that
 * size steps must keep. On success steps is set and can be dereferenced; on failure it is unset
 * and error holds the message. largestWindow then works on the parsed steps to find the room a run
 * needs.
 */
#include "engine/platform/sdl/RunScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdl::parseRunScript;
using engine::sdl::ScriptStep;
using Verb = ScriptStep::Verb;

const std::vector<std::string> kSwitches = {"autopilot"};
// An application's window: 960 x 640 when none is asked for, 480 x 320 at the least.
const engine::sdl::WindowLimits kLimits{960, 640, 480, 320};

TEST(RunScript, EveryVerbReadsIntoItsStep) {
  // Fifteen lines, of which the empty second and the whitespace-only fifth yield no step, leaving
  // thirteen. Two steps may share a time, as at 1.5, and "at" may follow the verb, as in the
  // autopilot line.
  const std::string text =
      "{\"at\": 0, \"tap\": [240, 160]}\n"
      "\n"
      "{\"at\": 1.5, \"down\": [60, 60], \"id\": 3}\n"
      "{\"at\": 1.5, \"move\": [70.5, 60], \"id\": 3}\n"
      "  \t\r\n"
      "{\"at\": 2, \"up\": [70, 61], \"id\": 3}\n"
      "{\"at\": 2, \"key\": \"Space\"}\n"
      "{\"at\": 2, \"keyDown\": \"Left\"}\n"
      "{\"at\": 3, \"keyUp\": \"Pad Stick Left\"}\n"
      "{\"at\": 3, \"screenshot\": \"shots/a.png\"}\n"
      "{\"at\": 3.5, \"size\": [1024, 768]}\n"
      "{\"at\": 4, \"background\": true}\n"
      "{\"at\": 5, \"foreground\": true}\n"
      "{\"autopilot\": false, \"at\": 6}\n"
      "{\"at\": 7, \"quit\": true}\n";
  const auto parsed = parseRunScript(text, kSwitches, kLimits);
  ASSERT_TRUE(parsed.steps) << parsed.error;
  const std::vector<ScriptStep>& steps = *parsed.steps;
  // Stops the test on a wrong count, because the loop and the checks below index up to steps[12].
  ASSERT_EQ(steps.size(), 13u);
  const Verb verbs[] = {Verb::Tap,  Verb::Down,       Verb::Move,       Verb::Up,
                        Verb::Key,  Verb::KeyDown,    Verb::KeyUp,      Verb::Screenshot,
                        Verb::Size, Verb::Background, Verb::Foreground, Verb::Switch,
                        Verb::Quit};
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].verb, verbs[i]) << i;
  EXPECT_EQ(steps[0].point, (engine::Vec2{240, 160}));
  EXPECT_EQ(steps[2].at, 1.5);
  EXPECT_EQ(steps[2].point, (engine::Vec2{70.5f, 60}));
  EXPECT_EQ(steps[2].id, 3);
  EXPECT_EQ(steps[2].line, 4);
  EXPECT_EQ(steps[4].name, "Space");
  EXPECT_EQ(steps[6].name, "Pad Stick Left");
  EXPECT_EQ(steps[7].name, "shots/a.png");
  EXPECT_EQ(steps[8].width, 1024);
  EXPECT_EQ(steps[8].height, 768);
  // A switch step carries the switch's own name in name and its value in on, so one verb serves
  // whatever switches the application has.
  EXPECT_EQ(steps[11].name, "autopilot");
  EXPECT_FALSE(steps[11].on);
  EXPECT_EQ(steps[12].line, 15);
}

// A line that cannot be read stops the whole script, naming the line.
// A "tap" whose value is `depth` arrays, one inside the other.
std::string tapNested(int depth) {
  // The object's own brace counts as a level as well. Depth 15 thus makes 16 levels, which is
  // allowed and fails later for not being a point, while depth 16 makes 17 and is refused for its
  // nesting.
  return "{\"at\": 1, \"tap\": " + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

TEST(RunScript, AWrongLineIsNamedWithWhatIsWrong) {
  struct Case {
    std::string line;
    std::string error;
  };
  // Each error is a fragment looked for in the message, so some rows give only the part that
  // matters. Where a limit is tested the value lies just beyond it, such as 86400.5 seconds, 479
  // pixels or 8193 pixels.
  const Case cases[] = {
      {"{\"at\": 1, \"tap\": [1, 2]", "line 2: not valid JSON"},
      {"[1, 2]", "line 2: expected a JSON object"},
      {"{\"tap\": [1, 2]}", "line 2: every line needs \"at\""},
      {"{\"at\": -1, \"tap\": [1, 2]}", "\"at\" needs a number of seconds"},
      {"{\"at\": \"soon\", \"tap\": [1, 2]}", "\"at\" needs a number of seconds"},
      {"{\"at\": 1e300, \"tap\": [1, 2]}", "\"at\" needs a number of seconds from 0 to 86400"},
      {"{\"at\": 86400.5, \"tap\": [1, 2]}", "\"at\" needs a number of seconds from 0 to 86400"},
      // Deep enough to overflow a recursive parser's stack.
      {tapNested(20000), "line 2: nested deeper than 16 brackets"},
      {tapNested(16), "line 2: nested deeper than 16 brackets"},
      {tapNested(15), "line 2: \"tap\" needs a point [x, y]"},
      {"{\"at\": 0.5, \"tap\": [1, 2]}", "line 2: \"at\" goes back in time"},
      {"{\"at\": 1}", "line 2: no verb"},
      {"{\"at\": 1, \"tap\": [1, 2], \"key\": \"A\"}", "one verb a line"},
      {"{\"at\": 1, \"tap\": [1]}", "\"tap\" needs a point [x, y]"},
      {"{\"at\": 1, \"tap\": [1, \"2\"]}", "\"tap\" needs a point [x, y]"},
      {"{\"at\": 1, \"tap\": [1, 2], \"id\": 2}", "\"id\" goes only with down, move and up"},
      {"{\"at\": 1, \"down\": [1, 2]}", "\"down\" needs \"id\""},
      {"{\"at\": 1, \"up\": [1, 2], \"id\": -1}", "\"id\" needs a whole number"},
      {"{\"at\": 1, \"key\": \"Hyperdrive\"}", "no key is named \"Hyperdrive\""},
      {"{\"at\": 1, \"keyDown\": 3}", "\"keyDown\" needs a key name"},
      {"{\"at\": 1, \"screenshot\": \"\"}", "\"screenshot\" needs a file name"},
      {"{\"at\": 1, \"quit\": false}", "\"quit\" needs true"},
      {"{\"at\": 1, \"size\": [800]}", "\"size\" needs whole pixels [width, height]"},
      {"{\"at\": 1, \"size\": [800.5, 600]}", "\"size\" needs whole pixels"},
      {"{\"at\": 1, \"size\": [479, 320]}", "\"size\" is at least [480, 320]"},
      {"{\"at\": 1, \"size\": [480, 319]}", "\"size\" is at least [480, 320]"},
      {"{\"at\": 1, \"size\": [8193, 320]}", "\"size\" is at most 8192 pixels a side"},
      {"{\"at\": 1, \"background\": 1}", "\"background\" needs true"},
      {"{\"at\": 1, \"autopilot\": \"on\"}", "\"autopilot\" needs true or false"},
      {"{\"at\": 1, \"jump\": true}", "line 2: unknown member \"jump\""},
  };
  for (const Case& c : cases) {
    const auto parsed =
        parseRunScript("{\"at\": 1, \"tap\": [0, 0]}\n" + c.line + "\n", kSwitches, kLimits);
    EXPECT_FALSE(parsed.steps) << c.line;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.line << " -> " << parsed.error;
  }
}

// The window a run needs room for: its first size and every size step.
TEST(RunScript, TheLargestWindowCoversEverySizeStep) {
  const auto parsed = parseRunScript(
      "{\"at\": 1, \"size\": [2000, 400]}\n{\"at\": 2, \"size\": [600, 900]}\n", {}, kLimits);
  ASSERT_TRUE(parsed.steps) << parsed.error;
  // Width and height are maximised separately: 2000 comes from the first step and 900 from the
  // second, though no single window is 2000 by 900. With no steps the starting size is the answer.
  EXPECT_EQ(engine::sdl::largestWindow(*parsed.steps, 960, 640), (engine::Size{2000, 900}));
  EXPECT_EQ(engine::sdl::largestWindow({}, 960, 640), (engine::Size{960, 640}));
}

TEST(RunScript, BracketsInsideStringsDoNotCountAsNesting) {
  // Forty opening brackets would break the limit of 16 if they were counted. The escaped quote
  // after them must not end the string either, or the brace behind it would be taken for nesting.
  const std::string name = "shot" + std::string(40, '[') + "\\\"{" + std::string(40, '}') + ".png";
  const auto parsed =
      parseRunScript("{\"at\": 1, \"screenshot\": \"" + name + "\"}", kSwitches, kLimits);
  ASSERT_TRUE(parsed.steps) << parsed.error;
  // The name arrives with its escape resolved: the backslash is gone and the quote stays.
  EXPECT_EQ(parsed.steps->front().name,
            "shot" + std::string(40, '[') + "\"{" + std::string(40, '}') + ".png");
}

TEST(RunScript, SwitchesAreOnlyThoseTheApplicationNames) {
  // This line has no newline at its end, and the last line of a script needs none.
  const std::string line = "{\"at\": 0, \"autopilot\": true}";
  EXPECT_TRUE(parseRunScript(line, kSwitches, kLimits).steps);
  // The very same line fails once the list of switches is empty, so the parser knows no switch of
  // its own.
  EXPECT_FALSE(parseRunScript(line, {}, kLimits).steps);
}

}  // namespace
