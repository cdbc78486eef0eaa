/*
 * Drives the director one frame at a time through a harness and checks what came out: journals of
 * scene callbacks, quads given to the renderer, or the position of a moving node. The tests cover
 * the design size, work posted from other threads, scene changes, pausing and stopping, and screen
 * capture. Requests such as a scene change or a capture take effect in a later step(), so the
 * tests look once before stepping and again after. Journals are borrowed by the scenes that write
 * to them and have to outlive them.
 */
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Journaling.h"
#include "SceneHarness.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/TouchListener.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using engine::testing::SceneHarness;

using NamedScene = testsupport::Journaling<Scene>;

TEST(Director, DesignResolutionKeepsTheHeightAndFollowsTheWindowsAspect) {
  struct Case {
    int width;
    int height;
    float designWidth;
  };
  // The width is 320 times the window's aspect: 1136 / 640 * 320 = 568, and 1024 / 768 * 320 =
  // 426.67, which is why widths are compared with a tolerance and heights exactly.
  const Case cases[] = {{960, 640, 480}, {1136, 640, 568}, {480, 320, 480}, {1024, 768, 426.6667f}};
  for (const Case& c : cases) {
    SceneHarness harness(SceneHarness::Options{c.width, c.height});
    const Size win = harness.director().getWinSize();
    EXPECT_NEAR(win.width, c.designWidth, 1e-3f) << c.width << "x" << c.height;
    EXPECT_EQ(win.height, 320);
    // Window pixels (top-left origin) to design units (bottom-left origin).
    const Vec2 corner = harness.director().convertFrameToDesign({0, 0});
    EXPECT_EQ(corner.y, 320);
    const Vec2 other = harness.director().convertFrameToDesign(
        {static_cast<float>(c.width), static_cast<float>(c.height)});
    EXPECT_NEAR(other.x, c.designWidth, 1e-3f);
    EXPECT_EQ(other.y, 0);
  }
}

// Notes each design width it is told of as "<name> <width>".
template <typename Base>
class SizeNoting : public Base {
 public:
  // The constructor is private, so code outside the class can only get an instance already held by
  // a RefPtr.
  static RefPtr<SizeNoting> create(std::string name, std::vector<std::string>* journal) {
    return RefPtr<SizeNoting>::adopt(new SizeNoting(std::move(name), journal));
  }
  // Writes after the base call, so children told from within that call are noted before this node.
  // The width is cut to a whole number for the journal.
  void onDesignSizeChanged(Size size) override {
    Base::onDesignSizeChanged(size);
    journal_->push_back(name_ + " " + std::to_string(static_cast<int>(size.width)));
  }

 private:
  SizeNoting(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  std::string name_;
  // Borrowed, never freed here; the vector must outlive the node.
  std::vector<std::string>* journal_;
};

// A window of another shape is told at once to every scene the director
// holds (the one showing, the one fading in, the one waiting for the fade),
// each node after its children; scenes and layers take the new size, a colour
// layer of a size of its own keeps it. A new window of the same design size
// tells nobody.
TEST(Director, ADesignSizeChangeIsToldToEverySceneItHoldsChildrenFirst) {
  std::vector<std::string> journal;
  SceneHarness harness;
  auto shown = SizeNoting<Scene>::create("shown", &journal);
  auto layer = SizeNoting<Layer>::create("layer", &journal);
  auto leaf = SizeNoting<Node>::create("leaf", &journal);
  auto filling = LayerColor::create({0, 0, 0, 255});
  auto patch = LayerColor::create({0, 0, 0, 255}, 40, 30);
  layer->addChild(leaf);
  shown->addChild(layer);
  shown->addChild(filling);
  shown->addChild(patch);
  harness.run(shown);
  auto incoming = SizeNoting<Scene>::create("incoming", &journal);
  auto waiting = SizeNoting<Scene>::create("waiting", &journal);
  harness.director().replaceSceneWithFade(incoming, 1.0f, {0, 0, 0});
  // Lets the fade begin, so the scene asked for next has to wait for it.
  harness.step();
  harness.director().replaceScene(waiting);

  // An aspect of 2 makes the design 640 x 320.
  harness.director().setFrameSize(1280, 640);
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf 640", "layer 640", "shown 640", "incoming 640",
                                               "waiting 640"}));
  for (const Node* node : {static_cast<Node*>(shown.get()), static_cast<Node*>(layer.get()),
                           static_cast<Node*>(filling.get()), static_cast<Node*>(incoming.get())})
    EXPECT_EQ(node->getContentSize(), (Size{640, 320}));
  EXPECT_EQ(patch->getContentSize(), (Size{40, 30}));

  journal.clear();
  // Half the pixels but the same aspect, so the design size is still 640 x 320 and there is
  // nothing to tell.
  harness.director().setFrameSize(640, 320);
  // The message is built only when the check fails, so front() is not called on an empty journal.
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST(Director, UntilTheApplicationSetsOneTheDesignSizeIsTheFrames) {
  Director& director = Director::getInstance();
  // The director is shared by the whole process; this clears what an earlier test may have set.
  director.reset();
  EXPECT_EQ(director.getDesignResolutionSize(), director.getFrameSize());
  EXPECT_EQ(director.getWinSize(), director.getFrameSize());
}

TEST(Director, WorkFromOtherThreadsRunsAtTheStartOfTheNextFrame) {
  SceneHarness harness;
  auto scene = Scene::create();
  harness.run(scene);
  std::vector<std::string> order;
  scene->schedule([&](float) { order.push_back("timer"); }, 0, "timer");
  std::thread host([&] { MainThreadQueue::instance().post([&] { order.push_back("posted"); }); });
  // Once joined, the work is certain to be queued before the frame runs, and the list still being
  // empty shows that post() did not run it on the calling thread.
  host.join();
  EXPECT_TRUE(order.empty());
  harness.step();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
}

// A one second fade at 0.125 s a frame takes eight frames, four for each half. The cover gains a
// quarter of 255 a frame, giving 64, 128, 191 and 255, then falls the same way. The scenes change
// places on the fourth frame, when the cover is opaque and hides the swap.
TEST(Director, FadeSwapsScenesAtTheMiddleAndFinishesAtTheEnd) {
  // Outlives the harness, whose reset still reports exits.
  std::vector<std::string> journal;
  SceneHarness harness(SceneHarness::Options{960, 640, 480, 320, 0.125, 1});
  auto first = NamedScene::create("first", &journal);
  harness.run(first);
  int touches = 0;
  auto listener = TouchOneByOneListener::create();
  listener->onTouchBegan = [&](const Touch&) { return ++touches > 0; };
  auto second = NamedScene::create("second", &journal);
  // Tied to the second scene, which is already running from the fourth frame on; the taps of
  // frames 3 to 6 are still kept from it by the fade, so only those of frames 7 and 8 count.
  engine::TouchDispatcher::instance().addListener(listener, second.get());
  // Drops the entries the first scene made when it started.
  journal.clear();

  harness.director().replaceSceneWithFade(second, 1.0f, {85, 211, 255});
  std::vector<int> alphas;
  for (int frame = 0; frame < 9; ++frame) {
    harness.step();
    harness.tap(0, {10, 10});
    const auto& passes = harness.renderer().lastFrame().passes;
    const RenderPass& last = passes.back();
    // The cover is drawn over everything, so it is the last quad of the last pass. Both scenes are
    // empty, so without a cover there is no quad at all, noted as -1.
    alphas.push_back(last.quads().empty() ? -1 : last.quads().back()[0].color.a);
    if (frame == 3) {
      EXPECT_EQ(journal, (std::vector<std::string>{"first.exit", "second.enter"}));
      EXPECT_EQ(harness.director().getRunningScene(), second.get());
    }
  }
  // No destruction of the first scene is noted, because the local variable still holds it. The
  // second is told it has finished entering only when the fade ends, not at the swap.
  EXPECT_EQ(journal, (std::vector<std::string>{"first.exit", "second.enter", "second.finished"}));
  EXPECT_EQ(alphas, (std::vector<int>{64, 128, 191, 255, 191, 128, 64, -1, -1}));
  EXPECT_EQ(touches, 2);  // only the taps after the fade
  EXPECT_FALSE(harness.director().isInTransition());
  EXPECT_EQ(harness.renderer().lastFrame().passes.back().quads().size(), 0u);
}

TEST(Director, PlainReplaceExitsTheOldSceneAndEntersTheNewOneAtTheNextFrame) {
  // Outlives the harness, whose reset still reports exits.
  std::vector<std::string> journal;
  SceneHarness harness;
  harness.run(NamedScene::create("a", &journal));
  // Neither scene is kept in a variable here, so the old one can be destroyed during the change,
  // and the journal shows that this happens before the new one enters.
  harness.director().replaceScene(NamedScene::create("b", &journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.finished"}));
  harness.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.finished", "a.exit", "a.destroyed",
                                               "b.enter", "b.finished"}));
}

TEST(Director, PausedDirectorDrawsButStandsStillAndStoppedLoopDoesNothing) {
  SceneHarness harness;
  auto scene = Scene::create();
  harness.run(scene);
  auto node = Node::create();
  scene->addChild(node);
  // Sixty units in one second is one unit a frame at 1/60 s, so the position shows how much time
  // the action was given. Counting the 30 s spent stopped would carry the node all the way to 60.
  node->runAction(MoveBy::create(1, Vec2{60, 0}));

  harness.director().pause();
  const auto framesBefore = harness.renderer().frames().size();
  harness.step(5);
  EXPECT_EQ(node->getPositionX(), 0);
  // Drawing goes on while paused: five steps, five more frames, though the node has not moved.
  EXPECT_EQ(harness.renderer().frames().size(), framesBefore + 5);
  harness.director().resume();

  harness.director().stopAnimation();
  harness.step(5);
  EXPECT_EQ(harness.renderer().frames().size(), framesBefore + 5);
  harness.clock().advance(30);  // time spent in the background
  harness.director().startAnimation();
  harness.step();
  // One frame interval after a restart, not the time stopped (nor the clamp).
  EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
}

TEST(Director, ScreenCaptureAnswersOnTheMainThreadWithThePathInTheWritableDirectory) {
  for (const bool recording : {false, true}) {
    SceneHarness harness;
    if (!recording) harness.director().setRenderer(nullptr);  // the null renderer
    // Set in both rounds, but in the first the director no longer draws with this renderer, so the
    // answer there is still a failure.
    harness.renderer().setCaptureResult(true);
    harness.run(Scene::create());
    std::vector<std::pair<bool, std::string>> answers;
    harness.director().captureScreen(
        "shot.jpg", [&](bool ok, const std::string& path) { answers.emplace_back(ok, path); });
    EXPECT_TRUE(answers.empty());
    // One more frame than a single step, so an answer given twice would show in the count. A
    // failed capture is answered too, with the same path.
    harness.step(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, recording);  // the null renderer cannot capture
    EXPECT_EQ(answers[0].second, FileUtils::getInstance().getWritablePath() + "shot.jpg");
  }
}

}  // namespace
