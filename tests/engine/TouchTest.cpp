/*
 * Drives touches through the running engine and checks which listeners hear them, in what order
 * and for how long. Touches enter through the scene harness or straight through TouchInput,
 * TouchDispatcher passes them to the listeners bound to nodes, and the handlers write what they
 * hear into a list. Most checks compare that list as a whole, so they prove silence and order as
 * well as delivery. The dispatcher and the input are process-wide instances, while the scene and
 * the journal belong to one fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Menu.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

// A scene with listener nodes; every handler call lands in the journal as
// "<name>.<phase>:<id>".
struct TouchFixture {
  TouchFixture() {
    scene = Scene::create();
    harness.run(scene);
  }

  // Without a parent the node goes straight under the scene. Among siblings the higher z is
  // offered a touch first.
  RefPtr<Node> addNode(int z, Node* parent = nullptr) {
    auto node = Node::create();
    (parent ? parent : scene.get())->addChild(node, z);
    return node;
  }

  // A listener hears the rest of a touch only if its began handler answered true, which is what
  // claims sets. With swallow on, a claimed touch stops there, while a declined one still travels
  // on.
  RefPtr<TouchOneByOneListener> oneByOne(Node* node, std::string name, bool claims, bool swallow) {
    auto listener = TouchOneByOneListener::create();
    listener->setSwallowTouches(swallow);
    // The handlers outlive this call, so name and claims are captured by value. The journal is
    // reached through this, so the fixture has to outlive every dispatch to them.
    listener->onTouchBegan = [this, name, claims](const Touch& t) {
      note(name, "began", t);
      return claims;
    };
    listener->onTouchMoved = [this, name](const Touch& t) { note(name, "moved", t); };
    listener->onTouchEnded = [this, name](const Touch& t) { note(name, "ended", t); };
    listener->onTouchCancelled = [this, name](const Touch& t) { note(name, "cancelled", t); };
    engine::TouchDispatcher::instance().addListener(listener, node);
    return listener;
  }

  RefPtr<TouchAllAtOnceListener> allAtOnce(Node* node, std::string name) {
    auto listener = TouchAllAtOnceListener::create();
    // Builds one handler per phase. The phase is a string literal, so keeping its bare pointer is
    // enough. A call with several touches writes one entry for each, in the order they are handed
    // over.
    auto handler = [this, name](const char* phase) {
      return [this, name, phase](const std::vector<const Touch*>& touches) {
        for (const Touch* t : touches) note(name, phase, *t);
      };
    };
    listener->onTouchesBegan = handler("began");
    listener->onTouchesMoved = handler("moved");
    listener->onTouchesEnded = handler("ended");
    listener->onTouchesCancelled = handler("cancelled");
    engine::TouchDispatcher::instance().addListener(listener, node);
    return listener;
  }

  void note(const std::string& name, const char* phase, const Touch& t) {
    journal.push_back(name + "." + phase + ":" + std::to_string(t.id));
  }

  SceneHarness harness;
  RefPtr<Scene> scene;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST(Touch, TopmostListenerFirstAndASwallowedTouchGoesNoFurther) {
  TouchFixture f;
  auto below = f.addNode(1);
  auto above = f.addNode(2);
  auto nested = f.addNode(0, below.get());  // inside the lower node: still below `above`
  // The child is asked before its parent although its z is 0 and the parent's is 1, because z only
  // ranks siblings.
  f.oneByOne(below.get(), "below", true, false);
  f.oneByOne(nested.get(), "nested", true, false);
  f.oneByOne(above.get(), "modal", true, true);
  f.allAtOnce(f.scene.get(), "all");
  f.harness.tap(0, {10, 10});
  // The modal listener claims and swallows touch 0, so the other three hear neither its beginning
  // nor its end.
  EXPECT_EQ(f.journal, (Journal{"modal.began:0", "modal.ended:0"}));

  // Not swallowing: everybody in order, the all-at-once listener last.
  f.journal.clear();
  // Taking the node out of the scene silences its listener, which lets touch 1 through to the
  // others.
  above->removeFromParent();
  f.harness.tap(1, {10, 10});
  EXPECT_EQ(f.journal, (Journal{"nested.began:1", "below.began:1", "all.began:1", "nested.ended:1",
                                "below.ended:1", "all.ended:1"}));
}

TEST(Touch, OnlyAListenerThatClaimedATouchFollowsIt) {
  TouchFixture f;
  auto node = f.addNode(0);
  // Swallowing is on here, but the false answer means there is no claim, so moved and cancelled
  // never arrive.
  f.oneByOne(node.get(), "declines", false, true);
  auto top = f.addNode(1);
  f.oneByOne(top.get(), "claims", true, false);
  f.harness.touchBegan(3, {1, 1});
  f.harness.touchMoved(3, {2, 2});
  f.harness.touchCancelled(3, {2, 2});
  EXPECT_EQ(f.journal, (Journal{"claims.began:3", "declines.began:3", "claims.moved:3",
                                "claims.cancelled:3"}));
}

TEST(Touch, AllAtOnceListenersGetTheUnswallowedTouchesOfAnEvent) {
  TouchFixture f;
  auto controls = f.addNode(0);
  auto button = f.addNode(1);
  // Holds copies of the touches, so the checks after an event do not depend on the pointers the
  // handler was given.
  std::vector<Touch> seen;
  auto all = TouchAllAtOnceListener::create();
  all->onTouchesBegan = [&](const std::vector<const Touch*>& touches) {
    for (const Touch* t : touches) seen.push_back(*t);
  };
  // Both phases fill the same list, which is why it is cleared between the two events.
  all->onTouchesMoved = all->onTouchesBegan;
  engine::TouchDispatcher::instance().addListener(all, controls.get());
  // The button swallows only touches on its left half.
  auto listener = TouchOneByOneListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](const Touch& t) { return t.location.x < 240; };
  engine::TouchDispatcher::instance().addListener(listener, button.get());

  // The button judges each finger by itself: 0 at x 100 is claimed and swallowed, while 7 at 300
  // and 9 at 400 are declined and reach the other listener in one call, in their original order.
  const TouchPoint fingers[] = {{0, {100, 50}}, {7, {300, 40}}, {9, {400, 60}}};
  TouchInput::instance().handle(TouchPhase::Began, fingers);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, 7);
  EXPECT_EQ(seen[0].location, (Vec2{300, 40}));
  EXPECT_EQ(seen[1].id, 9);

  seen.clear();
  const TouchPoint slide[] = {{7, {310, 45}}, {42, {0, 0}}};  // 42 was never down
  TouchInput::instance().handle(TouchPhase::Moved, slide);
  // Only finger 7 is reported: 42 is unknown, and 9 is still down but not part of this event. As
  // this is its first move, the previous and the start location are the same point.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].previousLocation, (Vec2{300, 40}));
  EXPECT_EQ(seen[0].startLocation, (Vec2{300, 40}));
  EXPECT_EQ(seen[0].location, (Vec2{310, 45}));
}

TEST(Touch, ListenersPauseAndGoWithTheirNode) {
  TouchFixture f;
  auto paused = f.addNode(0);
  auto kept = f.addNode(0);
  auto cleaned = f.addNode(0);
  f.oneByOne(paused.get(), "paused", true, false);
  auto keptListener = f.oneByOne(kept.get(), "kept", true, false);
  auto cleanedListener = f.oneByOne(cleaned.get(), "cleaned", true, false);
  paused->pause();
  // Without cleanup the listener stays registered and is merely silent while its node is off the
  // scene. With cleanup it loses its node for good.
  kept->removeFromParent(false);
  cleaned->removeFromParent(true);
  f.harness.touchBegan(0, {1, 1});
  EXPECT_TRUE(f.journal.empty());
  EXPECT_EQ(cleanedListener->getNode(), nullptr);

  f.scene->addChild(kept);
  f.scene->addChild(cleaned);
  paused->resume();
  f.harness.touchBegan(1, {1, 1});
  // The cleaned listener stays silent even though its node is back. The kept node was added again
  // after the paused one, so it is asked first.
  EXPECT_EQ(f.journal, (Journal{"kept.began:1", "paused.began:1"}));

  // Explicit removal, and removal by the node's destruction.
  f.journal.clear();
  engine::TouchDispatcher::instance().removeListener(keptListener.get());
  // The node must leave its parent before the reset, or the scene would still hold it and it would
  // not be destroyed.
  paused->removeFromParent(false);
  paused.reset();
  f.harness.touchBegan(2, {1, 1});
  EXPECT_TRUE(f.journal.empty());
}

TEST(Touch, AHandlerThatRemovesItsOwnNodeEndsTheDispatchSafely) {
  TouchFixture f;
  auto lower = f.addNode(0);
  f.oneByOne(lower.get(), "lower", true, false);
  // A bare pointer, because a counted reference captured by the listener would keep the node alive
  // and spoil the case.
  Node* raw = nullptr;
  {
    auto node = f.addNode(1);
    raw = node.get();
    auto listener = TouchOneByOneListener::create();
    // The handler removes the node its own listener is bound to and then still uses its captures,
    // so the dispatcher has to keep the listener alive until the handler returns.
    listener->onTouchBegan = [&f, &raw](const Touch&) {
      raw->removeFromParent();
      f.journal.push_back("removed");
      return false;
    };
    engine::TouchDispatcher::instance().addListener(listener, node.get());
  }
  f.harness.touchBegan(0, {1, 1});
  // The answer was false, so the same touch goes on to the lower node after the removal.
  EXPECT_EQ(f.journal, (Journal{"removed", "lower.began:0"}));
}

TEST(Touch, ASecondBeganOfADownIdAndEventsWithoutAListenerAreDropped) {
  TouchFixture f;
  auto node = f.addNode(0);
  f.oneByOne(node.get(), "n", true, false);
  f.harness.touchBegan(5, {1, 1});
  // Id 5 is already down, so this is neither a new touch nor a move. The first end releases the
  // id, and the second finds nothing to end.
  f.harness.touchBegan(5, {2, 2});
  f.harness.touchEnded(5, {2, 2});
  f.harness.touchEnded(5, {2, 2});
  EXPECT_EQ(f.journal, (Journal{"n.began:5", "n.ended:5"}));
  EXPECT_FALSE(TouchInput::instance().isDown(5));
}

// The mouse is always touch 0: a button pressed with it and a controller held
// with it next must each hear their own touch's end, however the button's
// touch ended (heard, or while its menu stood paused).
TEST(Touch, AnEndedTouchLeavesNoClaimForTheNextTouchOfItsId) {
  for (bool pausedAtTheEnd : {false, true}) {
    TouchFixture f;
    auto controls = f.addNode(0);
    f.allAtOnce(controls.get(), "controller");
    auto look = Node::create();
    look->setContentSize({40, 20});
    auto button = MenuItemImage::create(look, nullptr, nullptr,
                                        [&f](MenuItem*) { f.journal.push_back("pressed"); });
    button->setPosition(100, 100);
    auto menu = Menu::create({button});
    menu->setPosition(0, 0);
    f.scene->addChild(menu, 1);

    f.harness.touchBegan(0, {100, 100});
    // The menu claimed the touch while active and is now paused, so it cannot hear the end. The
    // claim has to be dropped all the same.
    if (pausedAtTheEnd) menu->pause();
    f.harness.touchEnded(0, {100, 100});
    menu->resume();
    if (!pausedAtTheEnd) {
      EXPECT_EQ(f.journal, Journal{"pressed"});
    }

    f.journal.clear();
    // The same id now lands beside the button. A claim left over from the first touch would show
    // as a missing controller entry.
    f.harness.touchBegan(0, {20, 20});
    f.harness.touchEnded(0, {20, 20});
    EXPECT_EQ(f.journal, (Journal{"controller.began:0", "controller.ended:0"}))
        << (pausedAtTheEnd ? "paused at the end" : "heard");
  }
}

}  // namespace
