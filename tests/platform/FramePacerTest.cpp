#include "engine/platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::FramePacer;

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

}  // namespace
