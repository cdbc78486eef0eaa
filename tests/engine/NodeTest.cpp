/*
 * Exercises the scene node: child order, geometry, lifecycle, camera masks, colour cascade and
 * removal. Each test builds a small tree under its own harness. The geometry, mask and colour
 * tests read results straight from the nodes, while the lifecycle and removal tests run a scene,
 * because entering, timers and actions depend on it. Callbacks are traced by nodes that write into
 * a journal owned by the test, which has to be declared before the harness so that it is destroyed
 * after it.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Journaling.h"
#include "SceneHarness.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;
using engine::testing::SceneHarness;

using JournalNode = testsupport::Journaling<Node>;

// Lists the children in their current order. The ordering test tags nodes by insertion number, so
// the result shows directly how sorting moved them.
std::vector<int> childTags(const Node& node) {
  std::vector<int> tags;
  for (const auto& child : node.getChildren()) tags.push_back(child->getTag());
  return tags;
}

TEST(Node, ChildrenSortByZOrderAndKeepInsertionOrderOnTies) {
  SceneHarness harness;
  auto parent = Node::create();
  parent->addChild(Node::create(), 5, 1);
  parent->addChild(Node::create(), 0, 2);
  parent->addChild(Node::create(), 5, 3);
  parent->addChild(Node::create(), -1, 4);
  parent->addChild(Node::create(), 0, 5);
  // Order -1 holds tag 4, order 0 holds 2 then 5, and order 5 holds 1 then 3.
  EXPECT_EQ(childTags(*parent), (std::vector<int>{4, 2, 5, 1, 3}));
  // A new z-order puts the child behind its new siblings of that order.
  parent->getChildByTag(2)->setLocalZOrder(5);
  EXPECT_EQ(childTags(*parent), (std::vector<int>{4, 5, 1, 3, 2}));
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  EXPECT_EQ(parent->getChildByTag<engine::Scene>(1), nullptr);  // another kind
}

TEST(Node, BoundingBoxIsTheContentRectInTheParentsSpace) {
  SceneHarness harness;
  struct Case {
    Vec2 anchor;
    float scale;
    float rotation;
    Rect expected;
  };
  // In the third case the 40x20 content doubles to 80x40, and an anchor halfway along x puts the
  // left edge at 100 - 40 = 60. In the last, the turn sends the width up and the height to the
  // left, so x covers 80 to 100 and y covers 50 to 90.
  const Case cases[] = {
      {{0, 0}, 1, 0, {100, 50, 40, 20}},
      {{0.5f, 0.5f}, 1, 0, {80, 40, 40, 20}},
      {{0.5f, 0}, 2, 0, {60, 50, 80, 40}},
      {{0, 1}, 1, 0, {100, 30, 40, 20}},
      // A quarter turn counter-clockwise about the anchor (the bottom-left).
      {{0, 0}, 1, 90, {80, 50, 20, 40}},
  };
  for (const Case& c : cases) {
    auto node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 50);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    const Rect box = node->getBoundingBox();
    // Rotation goes through floating-point trigonometry, so the comparison allows a small
    // tolerance.
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-4f);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-4f);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4f);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4f);
  }
}

TEST(Node, WorldSpaceConversionsFollowTheParentChain) {
  SceneHarness harness;
  auto parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(2);
  auto child = Node::create();
  child->setPosition(10, 5);
  parent->addChild(child);
  // The child's position is added first, giving (11, 6). The parent then doubles that and adds
  // 100, giving (122, 112).
  const Vec2 world = child->convertToWorldSpace({1, 1});
  EXPECT_NEAR(world.x, 122, 1e-4f);
  EXPECT_NEAR(world.y, 112, 1e-4f);
  const Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 1, 1e-4f);
}

TEST(Node, EnterAndExitRunDownTheTreeAndLateChildrenEnterAtOnce) {
  // Outlives the harness, whose reset still reports exits.
  std::vector<std::string> journal;
  SceneHarness harness;
  auto scene = engine::Scene::create();
  auto layer = JournalNode::create("layer", &journal);
  layer->addChild(JournalNode::create("child", &journal));
  scene->addChild(layer);
  harness.run(scene);
  // Entering reports children before their parent, in two full rounds: every enter comes before
  // the first finished. Leaving, checked below, reports the parent first.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.enter", "layer.enter", "child.finished",
                                               "layer.finished"}));

  journal.clear();
  layer->addChild(JournalNode::create("late", &journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"late.enter", "late.finished"}));

  journal.clear();
  scene->removeChild(layer.get());
  EXPECT_EQ(journal, (std::vector<std::string>{"layer.exit", "child.exit", "late.exit"}));
  // The local handle still owns the layer after its removal, so it can be asked for its state.
  EXPECT_FALSE(layer->isRunning());
}

TEST(Node, CameraMaskIsNotInheritedAndIsSetOnSubtreesExplicitly) {
  SceneHarness harness;
  auto parent = Node::create();
  parent->setCameraMask(2);
  auto child = Node::create();
  parent->addChild(child);
  EXPECT_EQ(child->getCameraMask(), 1u);
  auto grandchild = Node::create();
  child->addChild(grandchild);
  // Without a second argument the mask is written to the whole subtree, grandchild included.
  // Passing false, as below, changes the node alone.
  parent->setCameraMask(2);
  EXPECT_EQ(grandchild->getCameraMask(), 2u);
  parent->setCameraMask(4, false);
  EXPECT_EQ(parent->getCameraMask(), 4u);
  EXPECT_EQ(child->getCameraMask(), 2u);
}

TEST(Node, ColourAndOpacityCascadeOnlyFromNodesThatPassThemOn) {
  SceneHarness harness;
  auto parent = Node::create();
  parent->setOpacity(128);
  parent->setColor({255, 0, 128});
  auto child = Node::create();
  child->setOpacity(128);
  parent->addChild(child);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 255, 255}));
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // Opacities multiply as fractions of 255: 128 x 128 / 255 is about 64. The child's white takes
  // on the parent's colour unchanged.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));

  // A node that keeps its own values to itself still hands down its parent's.
  auto grandchild = Node::create();
  child->addChild(grandchild);
  // The child's own 128 is left out because its cascade is off. Were it counted, the grandchild
  // would show 64.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
}

TEST(Node, RemovalWithCleanupStopsActionsAndTimersWithoutItTheyResume) {
  SceneHarness harness;
  auto scene = engine::Scene::create();
  harness.run(scene);
  int ticks = 0;
  auto cleaned = Node::create();
  auto kept = Node::create();
  for (Node* node : {cleaned.get(), kept.get()}) {
    scene->addChild(node);
    // An interval of 0 fires on every frame. Both nodes add to one counter, so one step with both
    // running gives 2.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(engine::MoveBy::create(1, Vec2{60, 0}));
  }
  harness.step();
  EXPECT_EQ(ticks, 2);

  cleaned->removeFromParent(true);
  kept->removeFromParent(false);
  harness.step(3);
  EXPECT_EQ(ticks, 2);  // neither runs off screen
  EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(cleaned->isScheduled("tick"));

  scene->addChild(kept);
  harness.step();
  EXPECT_EQ(ticks, 3);
  // The move covers 60 units in a second, or one a frame. One frame ran before the removal and one
  // after the return; the three steps in between must not count.
  EXPECT_NEAR(kept->getPositionX(), 2, 1e-4f);  // two frames of 1/60 s at 60 units/s
}

TEST(Node, SurvivesRemovingItselfFromInsideItsOwnActionOrTimer) {
  for (const bool fromTimer : {false, true}) {
    SCOPED_TRACE(fromTimer ? "timer" : "action");
    // Outlives the harness, whose reset still reports exits.
    std::vector<std::string> journal;
    SceneHarness harness;
    auto scene = engine::Scene::create();
    harness.run(scene);
    // A plain pointer, so that the callback doesn't keep the node alive and spoil what is being
    // tested.
    Node* raw = nullptr;
    auto removeSelf = [&] {
      raw->removeFromParent();
      // Only the running call still holds the node here.
      journal.push_back(raw->isRunning() ? "running" : "removed");
      // Writes to the node after it has left the tree, which is valid only while the running
      // action or timer keeps it alive.
      raw->setPosition(1, 1);
    };
    {
      auto node = JournalNode::create("node", &journal);
      raw = node.get();
      scene->addChild(node);
      if (fromTimer) {
        node->schedule([&](float) { removeSelf(); }, 0, "remove");
      } else {
        node->runAction(engine::Sequence::create({
            engine::CallFunc::create(removeSelf),
            engine::CallFunc::create([&journal] { journal.push_back("never"); }),
        }));
      }
    }
    // The inner block has dropped its handle, so the scene is the node's only lasting owner. The
    // second step would show a callback that ran again.
    harness.step(2);
    // "removed" must come before "node.destroyed", since the node has to outlive its callback.
    // "never" must be missing, as the rest of the sequence is dropped with the node.
    EXPECT_EQ(journal, (std::vector<std::string>{"node.enter", "node.finished", "node.exit",
                                                 "removed", "node.destroyed"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
  }
}

}  // namespace
