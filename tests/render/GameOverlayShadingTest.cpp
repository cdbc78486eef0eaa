// The game's own overlays over its running world, on the desktop context's
// fragment counts: the first frames of a pause and of the result screen are
// where the world is still drawn under them, and neither may shade more than
// two fragments a pixel.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "App/AppDelegate.h"
#include "Common/PrivateUserDefault.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Manager/DataManager.h"
#include "GlTestSupport.h"
#include "Scenes/GameScene.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/gl/GlFragmentCounter.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"

namespace rendertest {
namespace {

using namespace engine;

constexpr double kMostPerPixel = 2.0;

std::filesystem::path scratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tq-overlay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

class GameOverlayShadingTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    counter_.emplace(gl::GlFragmentCounter::Kind::PassedDepth);
    if (!counter_->available()) GTEST_SKIP() << "no occlusion queries";
    folder_ = scratchFolder();
    ASSERT_FALSE(folder_.empty());
    store_.emplace((folder_ / "settings.sqlite").string());
    FileUtils::getInstance().setWritablePath(folder_.string() + "/");
    PrivateUserDefault::setStore(&*store_);
    View::setFactory([this](const std::string& title) {
      return makeRef<View>(title, Size{static_cast<float>(width()), static_cast<float>(height())});
    });
    Director& director = Director::getInstance();
    director.setRenderer(&renderer());
    director.setFrameSize(width(), height());
    director.setClock(&clock_);
    app_.emplace(AppDelegate::Setup{
        TARMAQUEST_ASSET_DIR, [] { return GameScene::createScene(kGameModeNormal, false); }, {}});
    app_->initGLContextAttrs();
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
  }
  void TearDown() override {
    Director& director = Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    director.setClock(nullptr);
    View::setFactory({});
    if (renderer_) renderer().waitForCaptures();
    app_.reset();
    PrivateUserDefault::setStore(nullptr);
    store_.reset();
    FileUtils::getInstance().setWritablePath("");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    counter_.reset();
    GlTest::TearDown();
  }

  // One frame; answers the fragments it shaded a pixel.
  double frame() {
    MainThreadQueue::instance().drain();
    counter_->begin();
    Director::getInstance().mainLoop();
    const double shaded = static_cast<double>(counter_->end().value_or(0));
    clock_.advance(Director::getInstance().getAnimationInterval());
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

  GameScene* game() const {
    Scene* scene = Director::getInstance().getRunningScene();
    return scene ? scene->getChildByTag<GameScene>(GameScene::kSceneTag) : nullptr;
  }
  // The title touched and the run under way for a second.
  GameScene* startRun() {
    frames(200);  // the curtain lifts and the title wakes
    const Size size = Director::getInstance().getWinSize();
    TouchInput::instance().began(1, {size.width * 0.5f, size.height * 0.5f});
    TouchInput::instance().ended(1, {size.width * 0.5f, size.height * 0.5f});
    frames(90);
    GameScene* scene = game();
    EXPECT_TRUE(scene && scene->getIsGameStart() && !scene->getIsGameOver());
    return scene;
  }

  std::optional<gl::GlFragmentCounter> counter_;
  std::filesystem::path folder_;
  SeededRandom random_{1};
  ScopedRandomSource randomScope_{random_};
  std::optional<SettingsStore> store_;
  VirtualClock clock_;
  std::optional<AppDelegate> app_;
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
