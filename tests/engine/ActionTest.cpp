/*
 * Checks when actions run and what they leave on a node, by stepping a scene in frames of a fixed
 * length. Each test builds a fixture, starts actions on its node, advances the harness by frames
 * or seconds, and then reads the node's properties or what callbacks recorded. Where frame numbers
 * matter, the frame length is a fraction that binary floating point holds exactly, so an action
 * cannot end a frame early or late through rounding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

// A running scene with one node on it, stepped in frames of `frame` seconds
// (unclamped).
struct ActionFixture {
  explicit ActionFixture(double frame = 1.0 / 60)
      : harness(SceneHarness::Options{960, 640, 480, 320, frame, 1}) {
    harness.run(Scene::create());
    node = Node::create();
    harness.scene()->addChild(node);
  }
  // Declared before node, so that the node reference is released before the harness is destroyed.
  SceneHarness harness;
  RefPtr<Node> node;
};

TEST(Action, EveryKindLandsExactlyOnItsEndValue) {
  struct Case {
    const char* name;
    std::function<RefPtr<Action>()> make;
    std::function<void(Node&)> check;
  };
  // The expected values build on the starting state set in the loop below: relative actions add to
  // it or multiply it, while the others replace it. Most are written as the same float sums the
  // action should produce, because they are compared exactly.
  const Case cases[] = {
      {"move by 2D",
       [] {
         return MoveBy::create(0.7f, Vec2{0.1f, -33.3f});
       },
       [](Node& n) {
         EXPECT_EQ(n.getPositionX(), 10.0f + 0.1f);
         EXPECT_EQ(n.getPositionY(), 20.0f - 33.3f);
         EXPECT_EQ(n.getPositionZ(), 5.0f);  // 2D moves leave z alone
       }},
      {"move to 3D",
       [] {
         return MoveTo::create(0.45f, Vec3{1.1f, 2.2f, 150.3f});
       },
       [](Node& n) {
         EXPECT_EQ(n.getPosition3D(), (Vec3{1.1f, 2.2f, 150.3f}));
       }},
      {"rotate by",
       [] {
         return RotateBy::create(1.1f, Vec3{-1440, 0, 0.3f});
       },
       [](Node& n) {
         // More than a full turn is kept as it is: 7 - 1440 stays -1433 and is not wrapped into
         // one circle.
         EXPECT_EQ(n.getRotation3D(), (Vec3{-1440 + 7.0f, 0, 0.3f}));
       }},
      {"rotate to",
       [] {
         return RotateTo::create(0.05f, Vec3{0, 5, -5});
       },
       [](Node& n) {
         EXPECT_EQ(n.getRotation3D(), (Vec3{0, 5, -5}));
       }},
      {"scale by", [] { return ScaleBy::create(0.45f, 5); },
       [](Node& n) {
         EXPECT_EQ(n.getScale3D(), (Vec3{3 * 5.0f, 3 * 5.0f, 3 * 5.0f}));
       }},
      {"scale to", [] { return ScaleTo::create(0.1f, 1.2f); },
       [](Node& n) { EXPECT_EQ(n.getScale(), 1.2f); }},
      {"fade to", [] { return FadeTo::create(0.3f, 127); },
       [](Node& n) { EXPECT_EQ(n.getOpacity(), 127); }},
      {"fade out", [] { return FadeOut::create(0.25f); },
       [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
      {"hide", [] { return Hide::create(); }, [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"eased",
       [] {
         return EaseOut::create(MoveBy::create(0.45f, Vec2{112.5f, 0}), 2);
       },
       [](Node& n) { EXPECT_EQ(n.getPositionX(), 10.0f + 112.5f); }},
  };
  // Each case gets a fresh scene, so nothing is left over from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionFixture f;
    f.node->setPosition3D({10, 20, 5});
    f.node->setRotation3D({7, 0, 0});
    f.node->setScale(3);
    f.node->setOpacity(204);
    f.node->runAction(c.make());
    // Outlasts the longest case, 1.1 s, so every action has finished and been removed before its
    // value is checked.
    f.harness.advance(1.2);
    EXPECT_EQ(f.node->getNumberOfRunningActions(), 0u);
    c.check(*f.node);
  }
}

TEST(Action, NestedSequencesAndSpawnsKeepTheirTimeline) {
  ActionFixture f(0.125);  // exact in binary: times compare without slack
  std::vector<std::string> events;
  // Makes a callback that records its label and the frame it ran in. The name is copied because
  // the callback runs after this lambda has returned; events and f are references and must outlive
  // the action.
  auto at = [&](std::string name) {
    return CallFunc::create([&events, &f, name] {
      events.push_back(name + "@" + std::to_string(f.harness.director().getTotalFrames()));
    });
  };
  // The spawn lasts as long as its longer child, 0.5 s, so the first round begins in frame 4. Two
  // rounds of 0.25 s follow, at frames 4 and 6, and the end comes after 1 s, in frame 8. Callbacks
  // take no time, so each runs in the very frame where the action before it ends.
  f.node->runAction(Sequence::create({
      at("start"),
      Spawn::create({
          MoveBy::create(0.5f, Vec2{100, 0}),
          Sequence::create({DelayTime::create(0.25f), at("inner")}),
      }),
      Repeat::create(Sequence::create({at("round"), DelayTime::create(0.25f)}), 2),
      at("end"),
  }));
  f.harness.step(10);
  // Frame n (counted from 0 at the scene's first frame) ends at n x 0.125 s of
  // action time; the action started in frame 1.
  EXPECT_EQ(events,
            (std::vector<std::string>{"start@1", "inner@2", "round@4", "round@6", "end@8"}));
  EXPECT_EQ(f.node->getPositionX(), 100);
}

TEST(Action, RepeatForeverCarriesLeftOverTimeIntoTheNextRound) {
  ActionFixture f(0.125);
  std::vector<std::uint64_t> frames;
  // A round lasts two and a half frames. Later rounds are due at 2.5, 5, 7.5 and 10 frames, and
  // each starts in the first frame that reaches its time: 3, 5, 8 and 10.
  f.node->runAction(RepeatForever::create(Sequence::create({
      CallFunc::create([&] { frames.push_back(f.harness.director().getTotalFrames()); }),
      DelayTime::create(0.3125f),
  })));
  f.harness.step(10);
  // Rounds start at 0, 0.3125, 0.625, 0.9375 and 1.25 s; a round that restarted
  // from zero each time would drift to frames 3, 6, 9.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 3, 5, 8, 10}));
}

TEST(Action, ZeroLengthRepeatForeverRunsOnceAFrame) {
  ActionFixture f;
  int calls = 0;
  // A round without length uses up no time, so repeating until the frame's time is spent would not
  // end; one round per step is the rule.
  f.node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  f.harness.step(3);
  EXPECT_EQ(calls, 3);
}

TEST(Action, EasingReshapesProgressWithTheRate) {
  struct Case {
    const char* name;
    std::function<RefPtr<FiniteAction>(RefPtr<FiniteAction>)> ease;
    float at25;
    float at50;
    float at75;
  };
  // Progress t becomes t^rate for in and t^(1/rate) for out: at a quarter, 0.25^2 gives 6.25 and
  // the root of 0.25 gives 50. In-out does each half apart: at a quarter with rate 3, half of
  // 0.5^3 gives 6.25, and the second half mirrors it to 93.75.
  const Case cases[] = {
      {"in 2", [](auto a) { return EaseIn::create(a, 2); }, 6.25f, 25, 56.25f},
      {"out 2", [](auto a) { return EaseOut::create(a, 2); }, 50, 70.710678f, 86.60254f},
      {"in-out 2", [](auto a) { return EaseInOut::create(a, 2); }, 12.5f, 50, 87.5f},
      {"in-out 3", [](auto a) { return EaseInOut::create(a, 3); }, 6.25f, 50, 93.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four frames fill the one-second move, so the steps land on 25, 50, 75 and 100 percent.
    ActionFixture f(0.25);
    f.node->runAction(c.ease(MoveTo::create(1, Vec2{100, 0})));
    f.harness.step(1);
    EXPECT_NEAR(f.node->getPositionX(), c.at25, 1e-3f);
    f.harness.step(1);
    EXPECT_NEAR(f.node->getPositionX(), c.at50, 1e-3f);
    f.harness.step(1);
    EXPECT_NEAR(f.node->getPositionX(), c.at75, 1e-3f);
    f.harness.step(1);
    EXPECT_EQ(f.node->getPositionX(), 100);
  }
}

TEST(Action, TagsSelectWhichActionsStop) {
  ActionFixture f;
  auto tagged = [](int tag) {
    auto action = RotateBy::create(1, 90.0f);
    action->setTag(tag);
    return action;
  };
  f.node->runAction(tagged(3));
  f.node->runAction(tagged(3));
  f.node->runAction(tagged(1));
  EXPECT_NE(f.node->getActionByTag(1), nullptr);
  // Stops one of the two actions tagged 3, leaving three minus one; the call after it takes all
  // that still carry the tag.
  f.node->stopActionByTag(3);
  EXPECT_EQ(f.node->getNumberOfRunningActions(), 2u);
  f.node->stopAllActionsByTag(3);
  EXPECT_EQ(f.node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(f.node->getActionByTag(3), nullptr);
  f.node->stopAllActions();
  EXPECT_EQ(f.node->getNumberOfRunningActions(), 0u);
  f.harness.step();
  // Everything was stopped before a frame ran, so the node has not turned at all.
  EXPECT_EQ(f.node->getRotation(), 0);
}

TEST(Action, StoppingEverythingFromInsideACallbackEndsTheRunningActions) {
  ActionFixture f;
  int calls = 0;
  Node* node = f.node.get();
  f.node->runAction(RotateBy::create(1, 360.0f));
  f.node->runAction(RepeatForever::create(Sequence::create({
      CallFunc::create([&calls, node] {
        ++calls;
        node->stopAllActions();
        // Started from inside the step: runs from the next frame.
        node->runAction(MoveBy::create(1.0f / 60, Vec2{6, 0}));
      }),
      CallFunc::create([&calls] { calls += 100; }),
  })));
  f.harness.step(3);
  // Had the stopped sequence gone on, its second callback would have added 100, and another round
  // would have counted again.
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(f.node->getPositionX(), 6, 1e-4f);
  // The rotation was started first, so it got part of its turn before the callback stopped it. The
  // two extra frames below show that it does not move on.
  const float turned = f.node->getRotation();
  EXPECT_GT(turned, 0);
  f.harness.step(2);
  EXPECT_EQ(f.node->getRotation(), turned);
}

TEST(Action, ConcurrentMovesAddUp) {
  ActionFixture f;
  f.node->runAction(MoveBy::create(1, Vec2{100, 0}));
  f.node->runAction(MoveBy::create(0.5f, Vec2{50, 10}));
  // Each move adds its own share instead of setting a position worked out from its start;
  // otherwise one would overwrite the other and x would miss 150.
  f.harness.advance(1);
  EXPECT_NEAR(f.node->getPositionX(), 150, 1e-3f);
  EXPECT_NEAR(f.node->getPositionY(), 10, 1e-4f);
}

TEST(Action, PausedNodesActionsWaitAndThenContinue) {
  ActionFixture f;
  f.node->runAction(MoveBy::create(1, Vec2{60, 0}));
  f.harness.step(6);
  f.node->pause();
  f.harness.step(30);
  // Six frames are a tenth of a second, so x is 6. Had the 30 paused frames counted, it would be
  // 36.
  EXPECT_NEAR(f.node->getPositionX(), 6, 1e-4f);
  f.node->resume();
  f.harness.step(6);
  EXPECT_NEAR(f.node->getPositionX(), 12, 1e-4f);
}

TEST(Action, RemoveSelfEndsASequenceAndTheNodeGoes) {
  ActionFixture f;
  f.node->runAction(
      Sequence::create({DelayTime::create(0.1f), FadeOut::create(0.1f), RemoveSelf::create()}));
  // The two timed steps take 0.2 s together, and the removal follows in the same frame. The
  // fixture's own reference keeps the node alive, so it can still be read once it has left the
  // scene.
  f.harness.advance(0.2);
  EXPECT_EQ(f.node->getParent(), nullptr);
  EXPECT_EQ(f.node->getOpacity(), 0);
  EXPECT_EQ(f.node->getNumberOfRunningActions(), 0u);
}

TEST(Action, MisuseIsReportedAndIgnored) {
  ActionFixture f;
  engine::LogCapture log;
  auto move = MoveBy::create(1, Vec2{1, 0});
  f.node->runAction(move);
  auto other = Node::create();
  f.harness.scene()->addChild(other);
  EXPECT_EQ(other->runAction(move), nullptr);  // already running elsewhere
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
  EXPECT_NE(EaseIn::create(DelayTime::create(1), 0), nullptr);  // rate 0 falls back to 1
  // One report for each misuse: the action run on a second node, the two null inner actions and
  // the rate of 0.
  EXPECT_EQ(log.lines(engine::LogLevel::Assert).size(), 4u);
}

}  // namespace
