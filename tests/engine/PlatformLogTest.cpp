/*
 * Checks that a platform log call formats its arguments and reaches the engine log as one line,
 * led by the priority's letter, a slash and the tag; the capture must exist before the calls.
 */
#include "engine/base/PlatformLog.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

TEST(PlatformLog, LinesCarryPriorityAndTagThroughTheEngineLog) {
  engine::LogCapture capture;
  engine::platformLog(engine::LogPriority::Debug, "NativeInterface", "Failed to find class of %s",
                      "jp/fenwic/Tarmaquest/Tarmaquest");
  engine::platformLog(engine::LogPriority::Error, "Audio", "%d", 3);
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0],
            "D/NativeInterface: Failed to find class of jp/fenwic/Tarmaquest/Tarmaquest");
  EXPECT_EQ(capture.lines()[1], "E/Audio: 3");
}

}  // namespace
