/*
 * Puts the engine's shared singletons into a known state around a test and drives a game scene
 * through its stages. The constructor fills the caches and redirects the file paths; the
 * destructor empties the caches and restores the search paths. In between, showGame has to come
 * before gameLayer or crash, as both go through game_, which is null until then.
 */
#include "GameScreenFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "Game/Layers/GameLayer.h"
#include "Game/Manager/Model3DManager.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/resources/BitmapFontCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace {

engine::testing::SceneHarness::Options stepOptions(int frameWidth) {
  engine::testing::SceneHarness::Options options;
  options.frameInterval = 1.0 / 90.0;
  options.frameWidth = frameWidth;
  // Half the frame, so two pixels to a design unit: a 960 wide frame gives a 480 wide design.
  options.designWidth = static_cast<float>(frameWidth) / 2;
  return options;
}

std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Parameterised tests carry slashes in their names, which would split the folder name built from
  // this into nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

}  // namespace

GameScreenFixture::GameScreenFixture(int frameWidth)
    : store_(testName()),
      harness_(stepOptions(frameWidth)),
      writable_(std::filesystem::temp_directory_path() /
                ("screens-" + std::to_string(::getpid()) + "-" + testName())) {
  // A run that died may have left a folder under the same process id and test name.
  std::filesystem::remove_all(writable_);
  std::filesystem::create_directories(writable_);
  auto& files = engine::FileUtils::getInstance();
  savedSearchPaths_ = files.getSearchPaths();
  const std::string assets = TARMAQUEST_ASSET_DIR;
  files.setSearchPaths(
      {assets + "/fonts", assets + "/images", assets + "/sounds", assets + "/models"});
  // The language folders are found under the root, as in the game.
  files.setAssetRoot(assets);
  files.setWritablePath(writable_.string() + "/");
  // Both languages' pictures.
  for (const char* atlas : {"main_gameimage.plist", "names_en.plist"})
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
  Model3DManager::getInstance();
}

GameScreenFixture::~GameScreenFixture() {
  // The scene is let go before the caches it draws from are emptied; harness_ itself is destroyed
  // only after this body.
  harness_.director().reset();
  engine::Sprite3D::purgeModelCache();
  engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  engine::TextureCache::getInstance().removeAllTextures();
  auto& files = engine::FileUtils::getInstance();
  files.setSearchPaths(savedSearchPaths_);
  files.setWritablePath("");
  std::filesystem::remove_all(writable_);
}

GameScene& GameScreenFixture::showGame(bool isReturning) {
  auto scene = GameScene::createScene(kGameModeNormal, isReturning);
  if (!scene) {
    // ADD_FAILURE records the failure but does not stop, and there is no scene to return a
    // reference to.
    ADD_FAILURE() << "no game scene";
    std::abort();
  }
  game_ = scene->getChildByTag<GameScene>(GameScene::kSceneTag);
  show(scene);
  return *game_;
}

GameLayer& GameScreenFixture::gameLayer() const {
  return *game_->getGameLayer();
}

void GameScreenFixture::startRun() {
  harness_.tap(1, {240, 200});
  advance(0.15);
}

GameScene& GameScreenFixture::showRun() {
  showGame();
  waitForTitle();
  startRun();
  return *game_;
}

void GameScreenFixture::crash() {
  gameLayer().killPlayer();
  advance(1.4);
}

void GameScreenFixture::watchVideo() {
  // Both reports go to the delegate set at that moment; with none set, only the three frames pass.
  videos_.finish();
  videos_.close();
  step(3);
}
