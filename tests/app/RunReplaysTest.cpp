#include "App/RunReplays.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

// A recorded run of character 3 that crashed in steps 10 and 20 and scored 42.
RunRecording twoCrashRun() {
  RunRecording recording;
  recording.playerType = 3;
  recording.score = 42;
  recording.crashSteps = {10, 20};
  recording.stepSeconds.assign(30, 1.0f / 90);
  return recording;
}

class RunReplaysTest : public ::testing::Test {
 protected:
  RunReplaysTest() { replays_.play(twoCrashRun()); }

  engine::SeededRandom random_{7};
  RunReplays replays_{random_};
};

// How a replay ends decides when a window closes: at its last crash it is
// finished (headless stops there), but the watcher still sees the result
// screen until they begin a run of their own.
TEST_F(RunReplaysTest, AReplayPlayedToItsEndWaitsForTheWatchersRetry) {
  EXPECT_EQ(replays_.runCreated(1), 3);
  replays_.scored(42);
  replays_.crashed(10);
  EXPECT_FALSE(replays_.finished());
  replays_.crashed(20);
  EXPECT_TRUE(replays_.finished());
  EXPECT_FALSE(replays_.watcherMovedOn());

  replays_.runCreated(1);
  EXPECT_TRUE(replays_.watcherMovedOn());
  // Retrying after the end leaves the verdict on the replayed run.
  EXPECT_EQ(replays_.checkReplay(true), 0);
  EXPECT_EQ(replays_.checkReplay(false), 0);
}

TEST_F(RunReplaysTest, ARetryBeforeTheEndChecksNothing) {
  replays_.runCreated(1);
  replays_.crashed(10);
  replays_.runCreated(1);
  EXPECT_TRUE(replays_.finished());
  EXPECT_TRUE(replays_.watcherMovedOn());
  EXPECT_EQ(replays_.checkReplay(true), 0);   // the watcher's own choice
  EXPECT_EQ(replays_.checkReplay(false), 1);  // a stop nobody asked for
}

// A run that wants more numbers than its recording holds cannot match it: the
// replay ends there as differing, and the run goes on with fresh numbers
// rather than a source answering 0 for ever.
TEST_F(RunReplaysTest, ARunThatOutdrawsItsRecordingEndsAsNotMatching) {
  RunRecording recording = twoCrashRun();
  recording.numbers = {5, 6};
  RunReplays replays(random_);
  replays.play(recording);
  replays.runCreated(1);
  replays.runWork(true);
  EXPECT_EQ(replays.next(), 5u);
  EXPECT_EQ(replays.next(), 6u);
  EXPECT_FALSE(replays.finished());
  engine::SeededRandom fresh(7);
  EXPECT_EQ(replays.next(), fresh.next());
  EXPECT_TRUE(replays.finished());
  replays.scored(42);
  replays.crashed(10);
  replays.crashed(20);
  EXPECT_EQ(replays.checkReplay(true), 1) << "reaching the recorded outcome afterwards is no match";
}

}  // namespace
