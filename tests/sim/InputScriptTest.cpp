/*
 * Feeds small scripts of JSON lines to parseInputScript and checks the events it returns or the
 * message it leaves in error. Good input is also written back with formatInputEvent and parsed
 * again, so the writer and the reader must agree on the format.
 */
#include "InputScript.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScriptTest, ReadsEventsInOrderAndSkipsBlankLines) {
  std::string error;
  // The second event has its members swapped, leading spaces and a CRLF ending, and the last line
  // has no newline. Two events share step 120, which is allowed.
  const auto events = parseInputScript(
      "{\"step\": 1, \"event\": \"leftBegan\"}\n\n"
      "  {\"event\":\"rightBegan\",\"step\":120}\r\n"
      "{\"step\": 120, \"event\": \"rightEnded\"}\n"
      "{\"step\": 300, \"event\": \"leftEnded\"}",
      error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 4u);
  EXPECT_EQ((*events)[0].step, 1);
  EXPECT_EQ((*events)[1].event, ControllerEvent::RightBegan);
  EXPECT_EQ((*events)[2].event, ControllerEvent::RightEnded);
  EXPECT_EQ((*events)[3].step, 300);

  std::string written;
  for (const auto& event : *events) written += formatInputEvent(event);
  const auto again = parseInputScript(written, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->size(), 4u);
  EXPECT_EQ((*again)[3].event, ControllerEvent::LeftEnded);
}

TEST(InputScriptTest, RejectsMalformedLinesWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"step\": 1, \"event\": \"leftBegan\"", "line 2: not valid JSON"},
      {"[1, \"leftBegan\"]", "line 2: expected an object"},
      {"{\"step\": 5}", "line 2: expected exactly the members"},
      {"{\"step\": 5, \"event\": \"leftBegan\", \"x\": 1}", "line 2: expected exactly the members"},
      {"{\"step\": 5.5, \"event\": \"leftBegan\"}", "line 2: \"step\" must be a whole number"},
      {"{\"step\": 0, \"event\": \"leftBegan\"}", "line 2: \"step\" must be a whole number"},
      {"{\"step\": \"5\", \"event\": \"leftBegan\"}", "line 2: \"step\" must be a whole number"},
      {"{\"step\": 5, \"event\": \"jump\"}", "line 2: \"event\" must be"},
      {"{\"step\": 5, \"event\": 1}", "line 2: \"event\" must be"},
      {"{\"step\": 1, \"event\": \"leftEnded\"}", "line 2: steps must not decrease"},
  };
  for (const auto& [line, message] : cases) {
    std::string error;
    const std::string text = std::string("{\"step\": 2, \"event\": \"leftBegan\"}\n") + line + "\n";
    EXPECT_FALSE(parseInputScript(text, error)) << line;
    // rfind from position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(message, 0), 0u) << line << " gave: " << error;
  }
}

}  // namespace
