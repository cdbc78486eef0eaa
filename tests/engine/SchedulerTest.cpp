/*
 * Drives node timers with frames of a chosen length and records what their callbacks receive. Each
 * test puts a node into a running scene through TimerFixture, schedules callbacks under string
 * keys and then steps the harness. Most frame lengths are binary fractions such as 0.0625, which
 * add up without rounding, so the frame on which a timer fires can be worked out exactly.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "SceneHarness.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::testing::SceneHarness;

// A running, empty scene with one node in it. The scene has to run before the node is added,
// because the node is attached to the scene the harness reports as current.
struct TimerFixture {
  explicit TimerFixture(double frame)
      : harness(SceneHarness::Options{960, 640, 480, 320, frame, 1}) {
    harness.run(engine::Scene::create());
    node = Node::create();
    harness.scene()->addChild(node);
  }
  SceneHarness harness;
  RefPtr<Node> node;
};

TEST(Scheduler, IntervalTimerFiresAtMostOnceAFrameWithTheAccumulatedTime) {
  struct Case {
    const char* name;
    double frame;
    float interval;
    int frames;
    std::vector<float> expected;
  };
  // A timer adds up frame times, fires once the sum reaches its interval and then starts again
  // from zero. With frames of 0.25 and an interval of 0.375 it fires on every second frame with
  // 0.5. Carrying the spare 0.125 over would make it fire on the third frame as well. With three
  // frames to the interval, seven frames give two firings and leave one frame over.
  const Case cases[] = {
      // The game's 1/90 s step at 60 frames a second: every frame, given 1/60.
      {"interval below the frame", 1.0 / 60, 1.0f / 90, 3, {1.0f / 60, 1.0f / 60, 1.0f / 60}},
      {"interval of three frames", 0.0625, 0.1875f, 7, {0.1875f, 0.1875f}},
      {"interval between frames", 0.25, 0.375f, 6, {0.5f, 0.5f, 0.5f}},
      {"every frame", 0.0625, 0, 2, {0.0625f, 0.0625f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerFixture f(c.frame);
    std::vector<float> fired;
    f.node->schedule([&](float dt) { fired.push_back(dt); }, c.interval, "step");
    f.harness.step(c.frames);
    ASSERT_EQ(fired.size(), c.expected.size());
    for (std::size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], c.expected[i], 1e-6f);
  }
}

TEST(Scheduler, AStallIsClampedToTheMaximumFrameTime) {
  TimerFixture f(1.0 / 60);
  f.harness.director().setMaxFrameDelta(0.1f);
  std::vector<float> updates;
  f.node->schedule([&](float dt) { updates.push_back(dt); }, 0, "step");
  f.harness.stepBy(5.0);
  f.harness.stepBy(-1.0);  // a clock that went backwards gives nothing
  // The backwards step still calls the timer, with a delta of zero, so callbacks must cope with a
  // frame in which no time passes.
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_FLOAT_EQ(updates[0], 0.1f);
  EXPECT_EQ(updates[1], 0.0f);
}

TEST(Scheduler, OnceTimersReplacementAndRemovalFromInsideCallbacks) {
  TimerFixture f(0.0625);
  std::vector<const char*> events;
  // Two frames of 0.0625 make up the 0.125 delay, so this fires in the second frame.
  f.node->scheduleOnce([&](float) { events.push_back("once"); }, 0.125f, "once");
  f.node->schedule(
      [&](float) {
        events.push_back("self");
        // The callback removes itself while it is running and goes on to use its captures, so the
        // scheduler has to keep it alive until it returns.
        f.node->unschedule("self");
        // Added during the frame: first runs in the next one.
        f.node->schedule([&](float) { events.push_back("added"); }, 0, "added");
      },
      0, "self");
  f.harness.step(3);
  // Frame one runs "self". Frame two runs "once" before "added", in the order they were scheduled,
  // and frame three has only "added" left.
  EXPECT_EQ(events, (std::vector<const char*>{"self", "once", "added", "added"}));
  EXPECT_FALSE(f.node->isScheduled("once"));
  EXPECT_FALSE(f.node->isScheduled("self"));

  // Same key: the new timer replaces the old one.
  int first = 0;
  int second = 0;
  // The key already belongs to the timer added from inside the callback, so that one is replaced
  // first and this one right after it, before either counter can move.
  f.node->schedule([&](float) { ++first; }, 0, "added");
  f.node->schedule([&](float) { ++second; }, 0, "added");
  f.harness.step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(Scheduler, PausedNodesNeitherUpdateNorAccumulate) {
  class Counter : public Node {
   public:
    int updates = 0;
    void update(float) override { ++updates; }
  };
  TimerFixture f(0.0625);
  auto counter = RefPtr<Counter>::adopt(new Counter());
  f.harness.scene()->addChild(counter);
  counter->scheduleUpdate();
  std::vector<float> fired;
  counter->schedule([&](float dt) { fired.push_back(dt); }, 0.25f, "slow");
  // Two frames bring the slow timer to 0.125. The ten paused frames would add 0.625 if they
  // counted, and the last two bring it to exactly 0.25, hence a single firing. The update count is
  // likewise 2 + 2 = 4.
  f.harness.step(2);
  counter->pause();
  f.harness.step(10);
  counter->resume();
  f.harness.step(2);
  EXPECT_EQ(counter->updates, 4);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_FLOAT_EQ(fired[0], 0.25f);
  counter->unscheduleUpdate();
  f.harness.step();
  EXPECT_EQ(counter->updates, 4);
}

}  // namespace
