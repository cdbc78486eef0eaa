/*
 * Runs one shared check over stages of the game, select and reward screens. A test hands over a
 * function that brings its stage up; LayoutCheck calls it once in the starting window, resizes
 * that screen through the chain, and then calls it again in each window of the chain to have
 * something to compare with. The function must therefore end at the same point every time, from
 * the same saved settings and after the same time. The two fixtures supply those settings and the
 * tag paths of the full-screen pieces. One further test sends keys and touches after a resize
 * instead of comparing layouts.
 */
#include "engine/input/KeyTouchTable.h"
// Screens that follow the window: a screen whose window changes shape lays
#include "engine/input/KeyTouchTable.h"
// itself out as a screen built at the new shape would be (its 2D parts and
#include "engine/input/KeyTouchTable.h"
// its 3D views alike), keeps everything inside the window, covers the window
#include "engine/input/KeyTouchTable.h"
// with its full-screen pieces, and its keys and touch areas reach what moved.
#include "engine/input/KeyTouchTable.h"

#include <gtest/gtest.h>
#include "engine/input/KeyTouchTable.h"

#include <filesystem>
#include <string>
#include <vector>
#include "engine/input/KeyTouchTable.h"

#include "Common/PrivateUserDefault.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Layers/InputLayer.h"
#include "Game/Layers/PauseLayer.h"
#include "Game/Sprites/BestEffectSprite.h"
#include "GameScreenFixture.h"
#include "LayoutProbe.h"
#include "Scenes/GameControls.h"
#include "Scenes/RewardScene.h"
#include "Scenes/SelectScene.h"
#include "ScreenFixture.h"
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
namespace {
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// A frame size as given to the director's setFrameSize. Layout boxes are in design units instead,
// so the two must not be mixed.
struct Window {
#include "engine/input/KeyTouchTable.h"
  int width;
#include "engine/input/KeyTouchTable.h"
  int height;
#include "engine/input/KeyTouchTable.h"
};
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// From 21:9 through the narrowest shapes, the smallest window, the widest
#include "engine/input/KeyTouchTable.h"
// there is and back to everyday ones, each a change of the design width.
#include "engine/input/KeyTouchTable.h"
// The screen that gets resized is built here. The shape is not in the chain, so the first step is
// already a real change.
const Window kStart{2520, 1080};
#include "engine/input/KeyTouchTable.h"
// Width to height goes 1.25, 25.6, 1.5, 2 and 1.33. Order matters for the resized screen, which
// passes from each shape straight to the next and would carry along anything left over from the
// one before.
const Window kChain[] = {{640, 512}, {8192, 320}, {480, 320}, {1280, 640}, {640, 480}};
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Only used to tell in a failure message which window went wrong, for example 640x512.
std::string named(Window window) {
#include "engine/input/KeyTouchTable.h"
  return std::to_string(window.width) + "x" + std::to_string(window.height);
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Builds a path in the form in which covers are handed to offScreen: tags 3 and 7 give /3#0/7#0.
// Every step ends in #0, so only nodes whose path has that ending at each level can be named this
// way.
std::string tagPath(std::initializer_list<int> tags) {
#include "engine/input/KeyTouchTable.h"
  std::string path;
#include "engine/input/KeyTouchTable.h"
  for (int tag : tags) path += "/" + std::to_string(tag) + "#0";
#include "engine/input/KeyTouchTable.h"
  return path;
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Screens are compared the same time after they were built, so their own
#include "engine/input/KeyTouchTable.h"
// actions (fades, pulses, the camera's sweep) stand at the same point.
#include "engine/input/KeyTouchTable.h"
// A template, so that one check serves both fixtures. It reads the fixture's protected harness,
// which is why each fixture declares its own instance of this class a friend.
template <typename Fixture>
#include "engine/input/KeyTouchTable.h"
class LayoutCheck {
#include "engine/input/KeyTouchTable.h"
 public:
#include "engine/input/KeyTouchTable.h"
  using Reach = std::function<void()>;
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
  // Reaches the stage on a screen built at `kStart`, takes it through every
#include "engine/input/KeyTouchTable.h"
  // window of the chain, then builds it afresh at each of them: the two must
#include "engine/input/KeyTouchTable.h"
  // agree, and each keeps its parts on screen and its covers over it.
#include "engine/input/KeyTouchTable.h"
  // Calls `reach` six times in all, once at kStart and once for each of the five windows, so it
  // must replace the running scene and not build on what the last call left. Nodes that `skip`
  // picks out take part in neither the comparison nor the off-screen check.
  static void check(Fixture& fixture, const Reach& reach, const std::vector<std::string>& covers,
#include "engine/input/KeyTouchTable.h"
                    const NodeFilter& skip = {}) {
#include "engine/input/KeyTouchTable.h"
    auto& director = fixture.harness_.director();
#include "engine/input/KeyTouchTable.h"
    // The frame is set before the stage is built, so the screen starts out laid out for kStart.
    director.setFrameSize(kStart.width, kStart.height);
#include "engine/input/KeyTouchTable.h"
    reach();
#include "engine/input/KeyTouchTable.h"
    // Filled in the order of kChain, since the second loop pairs the two by index.
    std::vector<ScreenLayout> resized;
#include "engine/input/KeyTouchTable.h"
    for (const Window& window : kChain) {
#include "engine/input/KeyTouchTable.h"
      // No time is advanced between resizes. The one screen stays at the moment `reach` left it,
      // and each layout is read straight after the change, so the screen must follow the window
      // without waiting for another frame.
      director.setFrameSize(window.width, window.height);
#include "engine/input/KeyTouchTable.h"
      resized.push_back(layoutOf(*fixture.harness_.scene(), skip));
#include "engine/input/KeyTouchTable.h"
      // Measured against the director's window size in design units, not the frame's pixels. An
      // empty answer means nothing is out of place; otherwise the failure lists the parts. As this
      // is not an assertion that stops, the remaining windows are tried too.
      EXPECT_EQ(offScreen(resized.back().nodes, director.getWinSize(), covers), "")
#include "engine/input/KeyTouchTable.h"
          << "resized to " << named(window);
#include "engine/input/KeyTouchTable.h"
    }
#include "engine/input/KeyTouchTable.h"
    for (std::size_t i = 0; i < std::size(kChain); ++i) {
#include "engine/input/KeyTouchTable.h"
      // Here the window comes first and the screen after it, the reverse of the loop above; that
      // makes this layout the reference for its shape.
      director.setFrameSize(kChain[i].width, kChain[i].height);
#include "engine/input/KeyTouchTable.h"
      reach();
#include "engine/input/KeyTouchTable.h"
      // Only the resized layout was checked for parts off screen. The fresh one is tied to it by
      // this comparison, to within the default tolerance of 0.01 units.
      EXPECT_EQ(layoutDifferences(resized[i], layoutOf(*fixture.harness_.scene(), skip)), "")
#include "engine/input/KeyTouchTable.h"
          << "resized to " << named(kChain[i]) << " against built there";
#include "engine/input/KeyTouchTable.h"
    }
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
};
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Stages of the game screen itself: curtain, title, run, pause and result. Confetti is left out of
// every layout taken here.
class GameScreenLayoutTest : public GameScreenFixture {
#include "engine/input/KeyTouchTable.h"
 public:
#include "engine/input/KeyTouchTable.h"
  friend class LayoutCheck<GameScreenLayoutTest>;
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
 protected:
#include "engine/input/KeyTouchTable.h"
  // Pictures at their size on screen, two pixels a unit, as the game has them.
#include "engine/input/KeyTouchTable.h"
  GameScreenLayoutTest() {
    harness_.director().setContentScaleFactor(2);
  }
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
  // Each stage from a fresh game screen, on the same saved progress (no best
#include "engine/input/KeyTouchTable.h"
  // score yet, no picture of one), so that every build of it is the same.
#include "engine/input/KeyTouchTable.h"
  // Called at the start of each stage function and not once per test, because a stage that ends a
  // run could otherwise leave its score and picture for the next build, and the two layouts would
  // differ for that reason alone.
  void freshProgress() {
#include "engine/input/KeyTouchTable.h"
    PrivateUserDefault::setBestScore(0);
#include "engine/input/KeyTouchTable.h"
    std::filesystem::remove(writable() / GameScene::kScreenshotFile);
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
  // Pauses as a player would, with a tap where the game says its pause button is. A failed
  // assertion leaves only this method, not the test that called it, so callers that depend on the
  // overlay check for it themselves.
  void pause() {
#include "engine/input/KeyTouchTable.h"
    const auto point = game().getPausePoint();
#include "engine/input/KeyTouchTable.h"
    ASSERT_TRUE(point);
#include "engine/input/KeyTouchTable.h"
    harness_.tap(4, *point);
#include "engine/input/KeyTouchTable.h"
    // The same half second passes in every build, so the overlay is compared at the same age.
    advance(0.5);
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
  // Handed to layoutOf as the filter; a node it accepts is left out together with its children.
  static bool isConfetti(const engine::Node& node) {
#include "engine/input/KeyTouchTable.h"
    return dynamic_cast<const BestEffectSprite*>(&node) != nullptr;
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
  void check(const std::function<void()>& reach, const std::vector<std::string>& covers) {
#include "engine/input/KeyTouchTable.h"
    LayoutCheck<GameScreenLayoutTest>::check(*this, reach, covers, isConfetti);
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
  // The scene's own tag comes first, so callers name only the tags below it, from the scene down
  // to the piece.
  static std::string gamePath(std::initializer_list<int> tags) {
#include "engine/input/KeyTouchTable.h"
    return tagPath({GameScene::kSceneTag}) + tagPath(tags);
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
};
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Taken 0.3 s after the screen is shown, while the curtain is still there to be named as a cover.
TEST_F(GameScreenLayoutTest, TheCurtainCoversEveryWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        freshProgress();
#include "engine/input/KeyTouchTable.h"
        showGame();
#include "engine/input/KeyTouchTable.h"
        advance(0.3);
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {gamePath({GameScene::kGameLayerTag, GameLayer::kCurtainTag})});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// No covers are named here: the title only has to match a fresh build and keep its parts inside
// the window.
TEST_F(GameScreenLayoutTest, TheTitleFollowsTheWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        freshProgress();
#include "engine/input/KeyTouchTable.h"
        showGame();
#include "engine/input/KeyTouchTable.h"
        waitForTitle();
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// The run has gone on for one more second when its layout is taken, in the resized screen and in
// the fresh ones alike.
TEST_F(GameScreenLayoutTest, TheRunFollowsTheWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        freshProgress();
#include "engine/input/KeyTouchTable.h"
        showRun();
#include "engine/input/KeyTouchTable.h"
        advance(1.0);
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Besides the agreement of the two layouts, the dark piece behind the pause buttons must fill each
// window, or the stopped run would show at the edges.
TEST_F(GameScreenLayoutTest, ThePauseOverlayFollowsTheWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        freshProgress();
#include "engine/input/KeyTouchTable.h"
        showRun();
#include "engine/input/KeyTouchTable.h"
        pause();
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {gamePath({GameScene::kPauseTag, PauseLayer::kBackgroundTag})});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// The run is ended anew for each build, six times in all, which is where the cleared best score
// and picture matter.
TEST_F(GameScreenLayoutTest, TheResultScreenFollowsTheWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        freshProgress();
#include "engine/input/KeyTouchTable.h"
        showRun();
#include "engine/input/KeyTouchTable.h"
        crash();
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// A run that goes on in a window of another shape: the keys hold the
#include "engine/input/KeyTouchTable.h"
// controllers where they now stand, the touch areas are under them, and the
#include "engine/input/KeyTouchTable.h"
// pause key pauses and resumes.
#include "engine/input/KeyTouchTable.h"
TEST_F(GameScreenLayoutTest, AfterAResizeKeysAndTouchesReachWhatMoved) {
#include "engine/input/KeyTouchTable.h"
  showRun();
#include "engine/input/KeyTouchTable.h"
  // The run was shown in another window, so what is read from here on must come from the new
  // shape.
  harness_.director().setFrameSize(2520, 1080);
#include "engine/input/KeyTouchTable.h"
  // Read after the resize, because the expected points below are worked out from this size.
  const engine::Size win = harness_.director().getWinSize();
#include "engine/input/KeyTouchTable.h"
  const engine::Vec2 right = GameControls::rightControllerPoint(win);
#include "engine/input/KeyTouchTable.h"
  // The game layer and the input layer each keep a rectangle for the controller. Both are asked,
  // as either could be left at the old place while the other moved.
  ASSERT_TRUE(gameLayer().getControllerRect(1).containsPoint(right));
#include "engine/input/KeyTouchTable.h"
  EXPECT_TRUE(game().getInputLayer()->getControllerRect(1).containsPoint(right));
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
  const engine::KeyTouchTable& keys = engine::keyTouchTableOf(*harness_.scene());
#include "engine/input/KeyTouchTable.h"
  // The entry for the key must exist, as the result of find is used unchecked; whether it has a
  // touch to make now is what resolve answers.
  const auto held = keys.resolve(*keys.find("Right"));
#include "engine/input/KeyTouchTable.h"
  ASSERT_TRUE(held);
#include "engine/input/KeyTouchTable.h"
  EXPECT_EQ(held->from, right);
#include "engine/input/KeyTouchTable.h"
  harness_.touchBegan(5, held->from);
#include "engine/input/KeyTouchTable.h"
  // The touch goes down at the key's point, so the flag shows that the game really took it there.
  // Lifting the same touch id must clear the flag again.
  EXPECT_TRUE(gameLayer().getManager()->getIsRightButtonPressed());
#include "engine/input/KeyTouchTable.h"
  harness_.touchEnded(5, held->from);
#include "engine/input/KeyTouchTable.h"
  EXPECT_FALSE(gameLayer().getManager()->getIsRightButtonPressed());
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
  pause();
#include "engine/input/KeyTouchTable.h"
  ASSERT_TRUE(child(GameScene::kPauseTag));
#include "engine/input/KeyTouchTable.h"
  // Resolved anew after pausing: the same table now has to lead the pause key to the resume
  // button.
  const auto resume = keys.resolve(*keys.find("P"));
#include "engine/input/KeyTouchTable.h"
  ASSERT_TRUE(resume);
#include "engine/input/KeyTouchTable.h"
  EXPECT_EQ(resume->from, PauseLayer::resumeButtonCentre(win));
#include "engine/input/KeyTouchTable.h"
  // Sent as a plain touch at the resolved point, so the button itself must stand there; the right
  // point in the table alone would not close the overlay.
  harness_.tap(6, resume->from);
#include "engine/input/KeyTouchTable.h"
  EXPECT_FALSE(child(GameScene::kPauseTag)) << "the resume button was not where the key pressed";
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Stages of the select and reward screens, compared whole, with no nodes filtered out.
class CollectionLayoutTest : public ScreenFixture {
#include "engine/input/KeyTouchTable.h"
 public:
#include "engine/input/KeyTouchTable.h"
  friend class LayoutCheck<CollectionLayoutTest>;
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
 protected:
#include "engine/input/KeyTouchTable.h"
  void check(const std::function<void()>& reach, const std::vector<std::string>& covers) {
#include "engine/input/KeyTouchTable.h"
    LayoutCheck<CollectionLayoutTest>::check(*this, reach, covers);
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
  // Path of a piece that is a direct child of the select scene.
  static std::string select(int tag) {
    return tagPath({static_cast<int>(SceneTags::Select), tag});
  }
#include "engine/input/KeyTouchTable.h"
  // Path of a piece directly under the reward scene, which carries the Clear tag.
  static std::string reward(int tag) {
    return tagPath({static_cast<int>(SceneTags::Clear), tag});
  }
#include "engine/input/KeyTouchTable.h"
  void openSelect() {
#include "engine/input/KeyTouchTable.h"
    // The choice and its unlocking are stored before the scene is created, so each build opens on
    // the same character.
    PrivateUserDefault::setPlayerType(2);
#include "engine/input/KeyTouchTable.h"
    unlock({2});
#include "engine/input/KeyTouchTable.h"
    harness_.run(SelectScene::createScene());
#include "engine/input/KeyTouchTable.h"
  }
#include "engine/input/KeyTouchTable.h"
};
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// The layout is taken just 0.1 s after the screen opens, since the curtain has to be present to be
// checked as a cover.
TEST_F(CollectionLayoutTest, TheSelectCurtainCoversEveryWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        openSelect();
#include "engine/input/KeyTouchTable.h"
        advance(0.1);
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {select(SelectScene::kCurtainTag)});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
// Resized while the strip slides to the next vehicle: it arrives where a
#include "engine/input/KeyTouchTable.h"
// screen built in that window would have it.
#include "engine/input/KeyTouchTable.h"
TEST_F(CollectionLayoutTest, TheSelectScreenFollowsTheWindowMidPage) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        openSelect();
#include "engine/input/KeyTouchTable.h"
        advance(0.5);
#include "engine/input/KeyTouchTable.h"
        // key answers false when there is nothing to touch, and without the slide this stage would
        // only compare a screen at rest. The assertion ends just this function, so the check would
        // still go on.
        ASSERT_TRUE(key("Right"));
#include "engine/input/KeyTouchTable.h"
        // Every build waits the same 0.2 s after the key, so the strips have travelled for the
        // same time and can be compared in mid-slide.
        advance(0.2);
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
TEST_F(CollectionLayoutTest, TheRewardsFlashCoversEveryWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        harness_.run(RewardScene::createScene(3));
#include "engine/input/KeyTouchTable.h"
        // The flash is up by 2.97 s and gone by 3.67 s, as the reward tests show, so 3.3 s falls
        // well inside it.
        advance(3.3);
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {reward(RewardScene::kCoverTag)});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
TEST_F(CollectionLayoutTest, TheRewardScreenFollowsTheWindow) {
#include "engine/input/KeyTouchTable.h"
  check(
#include "engine/input/KeyTouchTable.h"
      [this] {
#include "engine/input/KeyTouchTable.h"
        harness_.run(RewardScene::createScene(3));
#include "engine/input/KeyTouchTable.h"
        // By 4.0 s the flash has gone and the name and all three menus are up, with share enabled
        // too, so this is the screen as it stays for the player.
        advance(4.0);
#include "engine/input/KeyTouchTable.h"
      },
#include "engine/input/KeyTouchTable.h"
      {});
#include "engine/input/KeyTouchTable.h"
}
#include "engine/input/KeyTouchTable.h"

#include "engine/input/KeyTouchTable.h"
}  // namespace
