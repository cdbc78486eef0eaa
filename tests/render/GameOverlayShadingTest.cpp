// The game's own overlays over its running world, on the desktop context's
// fragment counts: the first frames of a pause and of the result screen are
// where the world is still drawn under them, and neither may shade more than
// two fragments a pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "Game/Layers/GameLayer.h"
#include "Game/Manager/DataManager.h"
#include "GlTestSupport.h"
#include "LaunchedGame.h"
#include "Scenes/GameScene.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/gl/GlFragmentCounter.h"
#include "engine/scene/Director.h"

namespace rendertest {
namespace {

using namespace engine;

constexpr double kMostPerPixel = 2.0;

class GameOverlayShadingTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    counter_.emplace(gl::GlFragmentCounter::Kind::PassedDepth);
    if (!counter_->available()) GTEST_SKIP() << "no occlusion queries";
    game_.emplace(LaunchedGame::Setup{
        width(), height(), &renderer(), {}, [this] { renderer().waitForCaptures(); }});
    ASSERT_TRUE(game_->launched());
  }
  void TearDown() override {
    game_.reset();
    counter_.reset();
    GlTest::TearDown();
  }

  // One frame; answers the fragments it shaded a pixel.
  double frame() {
    counter_->begin();
    game_->step();
    const double shaded = static_cast<double>(counter_->end().value_or(0));
    game_->advance();
    return shaded / (static_cast<double>(width()) * height());
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Frames until `shown` holds (at most `limit`), then `count` more: the most
  // any of those shaded a pixel.
  double mostWhileShown(const std::function<bool()>& shown, int limit, int count) {
    for (int i = 0; i < limit && !shown(); ++i) frame();
    EXPECT_TRUE(shown()) << "the overlay did not come up";
    double most = 0;
    for (int i = 0; i < count; ++i) most = std::max(most, frame());
    return most;
  }

  // The title touched and the run under way for a second.
  GameScene* startRun() {
    frames(200);  // the curtain lifts and the title wakes
    const Size size = Director::getInstance().getWinSize();
    TouchInput::instance().began(1, {size.width * 0.5f, size.height * 0.5f});
    TouchInput::instance().ended(1, {size.width * 0.5f, size.height * 0.5f});
    frames(90);
    GameScene* scene = runningGame();
    EXPECT_TRUE(scene && scene->getIsGameStart() && !scene->getIsGameOver());
    return scene;
  }

  std::optional<gl::GlFragmentCounter> counter_;
  std::optional<LaunchedGame> game_;
};

TEST_F(GameOverlayShadingTest, TheFirstFramesOfAPauseShadeAtMostTwoFragmentsAPixel) {
  GameScene* scene = startRun();
  ASSERT_TRUE(scene);
  const std::optional<Vec2> pause = scene->getPausePoint();
  ASSERT_TRUE(pause);
  TouchInput::instance().began(1, *pause);
  TouchInput::instance().ended(1, *pause);
  EXPECT_LE(mostWhileShown([scene] { return scene->getChildByTag(GameScene::kPauseTag); }, 60, 3),
            kMostPerPixel);
}

// The car thrown up and braking under the result screen: the world is drawn
// under its panels for seconds.
TEST_F(GameOverlayShadingTest, TheResultScreenOverABrakingRunShadesAtMostTwoFragmentsAPixel) {
  GameScene* scene = startRun();
  ASSERT_TRUE(scene);
  scene->getGameLayer()->getManager()->endGame(false);
  EXPECT_LE(
      mostWhileShown([scene] { return scene->getChildByTag(GameScene::kEndingTag); }, 150, 30),
      kMostPerPixel);
}

}  // namespace
}  // namespace rendertest
