// Screens that follow the window: a screen whose window changes shape lays
// itself out as a screen built at the new shape would be (its 2D parts and
// its 3D views alike), keeps everything inside the window, covers the window
// with its full-screen pieces, and its keys and touch areas reach what moved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

namespace {

struct Window {
  int width;
  int height;
};

// From 21:9 through the narrowest shapes, the smallest window, the widest
// there is and back to everyday ones, each a change of the design width.
const Window kStart{2520, 1080};
const Window kChain[] = {{640, 512}, {8192, 320}, {480, 320}, {1280, 640}, {640, 480}};

std::string named(Window window) {
  return std::to_string(window.width) + "x" + std::to_string(window.height);
}

std::string tagPath(std::initializer_list<int> tags) {
  std::string path;
  for (int tag : tags) path += "/" + std::to_string(tag) + "#0";
  return path;
}

// Screens are compared the same time after they were built, so their own
// actions (fades, pulses, the camera's sweep) stand at the same point.
template <typename Fixture>
class LayoutCheck {
 public:
  using Reach = std::function<void()>;

  // Reaches the stage on a screen built at `kStart`, takes it through every
  // window of the chain, then builds it afresh at each of them: the two must
  // agree, and each keeps its parts on screen and its covers over it.
  static void check(Fixture& fixture, const Reach& reach, const std::vector<std::string>& covers,
                    const NodeFilter& skip = {}) {
    auto& director = fixture.harness_.director();
    director.setFrameSize(kStart.width, kStart.height);
    reach();
    std::vector<ScreenLayout> resized;
    for (const Window& window : kChain) {
      director.setFrameSize(window.width, window.height);
      resized.push_back(layoutOf(*fixture.harness_.scene(), skip));
      EXPECT_EQ(offScreen(resized.back().nodes, director.getWinSize(), covers), "")
          << "resized to " << named(window);
    }
    for (std::size_t i = 0; i < std::size(kChain); ++i) {
      director.setFrameSize(kChain[i].width, kChain[i].height);
      reach();
      EXPECT_EQ(layoutDifferences(resized[i], layoutOf(*fixture.harness_.scene(), skip)), "")
          << "resized to " << named(kChain[i]) << " against built there";
    }
  }
};

class GameScreenLayoutTest : public GameScreenFixture {
 public:
  friend class LayoutCheck<GameScreenLayoutTest>;

 protected:
  // Pictures at their size on screen, two pixels a unit, as the game has them.
  GameScreenLayoutTest() { harness_.director().setContentScaleFactor(2); }

  // Each stage from a fresh game screen, on the same saved progress (no best
  // score yet, no picture of one), so that every build of it is the same.
  void freshProgress() {
    PrivateUserDefault::setBestScore(0);
    std::filesystem::remove(writable() / GameScene::kScreenshotFile);
  }
  void pause() {
    const auto point = game().getPausePoint();
    ASSERT_TRUE(point);
    harness_.tap(4, *point);
    advance(0.5);
  }
  static bool isConfetti(const engine::Node& node) {
    return dynamic_cast<const BestEffectSprite*>(&node) != nullptr;
  }
  void check(const std::function<void()>& reach, const std::vector<std::string>& covers) {
    LayoutCheck<GameScreenLayoutTest>::check(*this, reach, covers, isConfetti);
  }
  static std::string gamePath(std::initializer_list<int> tags) {
    return tagPath({GameScene::kSceneTag}) + tagPath(tags);
  }
};

TEST_F(GameScreenLayoutTest, TheCurtainCoversEveryWindow) {
  check(
      [this] {
        freshProgress();
        showGame();
        advance(0.3);
      },
      {gamePath({GameScene::kGameLayerTag, GameLayer::kCurtainTag})});
}

TEST_F(GameScreenLayoutTest, TheTitleFollowsTheWindow) {
  check(
      [this] {
        freshProgress();
        showGame();
        waitForTitle();
      },
      {});
}

TEST_F(GameScreenLayoutTest, TheRunFollowsTheWindow) {
  check(
      [this] {
        freshProgress();
        showRun();
        advance(1.0);
      },
      {});
}

TEST_F(GameScreenLayoutTest, ThePauseOverlayFollowsTheWindow) {
  check(
      [this] {
        freshProgress();
        showRun();
        pause();
      },
      {gamePath({GameScene::kPauseTag, PauseLayer::kBackgroundTag})});
}

TEST_F(GameScreenLayoutTest, TheResultScreenFollowsTheWindow) {
  check(
      [this] {
        freshProgress();
        showRun();
        crash();
      },
      {});
}

// A run that goes on in a window of another shape: the keys hold the
// controllers where they now stand, the touch areas are under them, and the
// pause key pauses and resumes.
TEST_F(GameScreenLayoutTest, AfterAResizeKeysAndTouchesReachWhatMoved) {
  showRun();
  harness_.director().setFrameSize(2520, 1080);
  const engine::Size win = harness_.director().getWinSize();
  const engine::Vec2 right = GameControls::rightControllerPoint(win);
  ASSERT_TRUE(gameLayer().getControllerRect(1).containsPoint(right));
  EXPECT_TRUE(game().getInputLayer()->getControllerRect(1).containsPoint(right));

  const engine::KeyTouchTable& keys = harness_.scene()->getKeyTouchTable();
  const auto held = keys.resolve(*keys.find("Right"));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->from, right);
  harness_.touchBegan(5, held->from);
  EXPECT_TRUE(gameLayer().getManager()->getIsRightButtonPressed());
  harness_.touchEnded(5, held->from);
  EXPECT_FALSE(gameLayer().getManager()->getIsRightButtonPressed());

  pause();
  ASSERT_TRUE(child(GameScene::kPauseTag));
  const auto resume = keys.resolve(*keys.find("P"));
  ASSERT_TRUE(resume);
  EXPECT_EQ(resume->from, PauseLayer::resumeButtonCentre(win));
  harness_.tap(6, resume->from);
  EXPECT_FALSE(child(GameScene::kPauseTag)) << "the resume button was not where the key pressed";
}

class CollectionLayoutTest : public ScreenFixture {
 public:
  friend class LayoutCheck<CollectionLayoutTest>;

 protected:
  void check(const std::function<void()>& reach, const std::vector<std::string>& covers) {
    LayoutCheck<CollectionLayoutTest>::check(*this, reach, covers);
  }
  static std::string select(int tag) { return tagPath({static_cast<int>(SceneTags::Select), tag}); }
  static std::string reward(int tag) { return tagPath({static_cast<int>(SceneTags::Clear), tag}); }
  void openSelect() {
    PrivateUserDefault::setPlayerType(2);
    unlock({2});
    harness_.run(SelectScene::createScene());
  }
};

TEST_F(CollectionLayoutTest, TheSelectCurtainCoversEveryWindow) {
  check(
      [this] {
        openSelect();
        advance(0.1);
      },
      {select(SelectScene::kCurtainTag)});
}

// Resized while the strip slides to the next vehicle: it arrives where a
// screen built in that window would have it.
TEST_F(CollectionLayoutTest, TheSelectScreenFollowsTheWindowMidPage) {
  check(
      [this] {
        openSelect();
        advance(0.5);
        ASSERT_TRUE(key("Right"));
        advance(0.2);
      },
      {});
}

TEST_F(CollectionLayoutTest, TheRewardsFlashCoversEveryWindow) {
  check(
      [this] {
        harness_.run(RewardScene::createScene(3));
        advance(3.3);
      },
      {reward(RewardScene::kCoverTag)});
}

TEST_F(CollectionLayoutTest, TheRewardScreenFollowsTheWindow) {
  check(
      [this] {
        harness_.run(RewardScene::createScene(3));
        advance(4.0);
      },
      {});
}

}  // namespace
