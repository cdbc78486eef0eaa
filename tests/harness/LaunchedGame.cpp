/*
 * Starts the whole game inside a test process and takes it down again. The constructor puts the
 * scratch store, view factory, renderer and clock in place before the app launches, and the
 * destructor withdraws them in an order that keeps each alive while still used. In between, the
 * caller alternates step and advance.
 */
#include "LaunchedGame.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

#include "Common/PrivateUserDefault.h"
#include "Game/Model/GameTypes.h"
#include "Scenes/GameScene.h"
#include "engine/app/View.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

std::filesystem::path scratchFolder() {
  // mkdtemp overwrites the X characters in this string, so it holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "tq-game-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

LaunchedGame::LaunchedGame(Setup setup) : setup_(std::move(setup)), folder_(scratchFolder()) {
  // Without a folder nothing is installed and launched() stays false; the destructor makes the
  // same check.
  if (folder_.empty()) return;
  store_.emplace((folder_ / "settings.sqlite").string());
  FileUtils::getInstance().setWritablePath(folder_.string() + "/");
  PrivateUserDefault::setStore(&*store_);
  const Size frameSize{static_cast<float>(setup_.width), static_cast<float>(setup_.height)};
  View::setFactory(
      [frameSize](const std::string& title) { return makeRef<View>(title, frameSize); });
  Director& director = Director::getInstance();
  if (setup_.renderer) director.setRenderer(setup_.renderer);
  director.setFrameSize(setup_.width, setup_.height);
  director.setClock(&clock_);
  AppDelegate::SceneFactory first = setup_.firstScene;
  if (!first) first = [] { return GameScene::createScene(kGameModeNormal, false); };
  app_.emplace(AppDelegate::Setup{TARMAQUEST_ASSET_DIR, std::move(first), {}});
  app_->initGLContextAttrs();
  launched_ = app_->applicationDidFinishLaunching();
}

LaunchedGame::~LaunchedGame() {
  if (folder_.empty()) return;
  Director& director = Director::getInstance();
  // Goes first, while the app, store and clock still exist for whatever the scenes do on leaving.
  director.reset();
  if (setup_.renderer) director.setRenderer(nullptr);
  director.setClock(nullptr);
  View::setFactory({});
  if (setup_.beforeClosing) setup_.beforeClosing();
  app_.reset();
  // The pointer is withdrawn before the store it points to is destroyed, and the store closes
  // before its folder is deleted.
  PrivateUserDefault::setStore(nullptr);
  store_.reset();
  FileUtils::getInstance().setWritablePath("");
  std::error_code ignored;
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(folder_, ignored);
}

void LaunchedGame::step() {
  MainThreadQueue::instance().drain();
  Director::getInstance().mainLoop();
}

void LaunchedGame::advance() {
  clock_.advance(Director::getInstance().getAnimationInterval());
  ++frame_;
}

GameScene* runningGame() {
  return GameScene::inScene(Director::getInstance().getRunningScene());
}
