#include "App/AppDelegate.h"

#include <array>

#include "App/TextureFormChoice.h"
#include "Assets/AssetNames.h"
#include "Assets/DesignSize.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "Game/Manager/Model3DManager.h"
#include "Scenes/GameScene.h"
#include "VideoAd/AdInterstitialUtil.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/nodes/FrameStatsDisplay.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr double kFrameInterval = 1.0 / 90.0;
constexpr const char* kStatsFont = AssetNames::Font::kResult;

}  // namespace

void AppDelegate::nameTheDataFolder() {
  engine::FileUtils::getInstance().setApplicationName(kApplicationName);
}

AppDelegate::AppDelegate(Setup setup) : setup_(std::move(setup)) {
  nameTheDataFolder();
}

void AppDelegate::initGLContextAttrs() {
  setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
  // The atlas comes first (it needs only the search paths): its picture
  // decodes on a worker thread while the view opens the window and loads the
  // GL driver, and that decode is the longest wait before the first frame.
  setUpSearchPaths();
  installTextureForms();
  // A missing atlas is logged by the cache; the screens then lack their images.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(AssetNames::kAtlasFile);
  // The riders' names in English are pictures of their own atlas.
  if (CommonFunction::getGameLanguage() == "en")
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
        AssetNames::kEnglishNamesAtlasFile);
  setUpView();
  installAudio();
  preloadSounds();
  AdInterstitialUtil::getInstance()->recordLaunchTime();
  // Measures every model once, so no screen waits for it later.
  Model3DManager::getInstance();

  engine::RefPtr<engine::Scene> scene = setup_.firstScene ? setup_.firstScene() : nullptr;
  if (!scene) {
    engine::logWarning("AppDelegate: the first scene could not be made; nothing to run");
    return false;
  }
  engine::Director::getInstance().runWithScene(scene);
  setIconAtFirstFrame();
  return true;
}

void AppDelegate::setUpView() {
  // The search paths are set: the window's title is in the game's language.
  if (!getView())
    setView(
        engine::View::create(std::string(CommonFunction::getLocalizedString(TextKeys::kAppTitle))));
  engine::Director& director = engine::Director::getInstance();
  director.setDisplayStats(false);
  // The frame-rate display (F3 on the desktop) in the game's own letters.
  director.setStatsOverlayMaker(engine::FrameStatsDisplay::maker(kStatsFont));
  director.setAnimationInterval(kFrameInterval);

  // A square frame counts as landscape.
  const engine::Size frame = getView()->getFrameSize();
  const bool portrait = frame.width < frame.height;
  const engine::Size design = portrait ? engine::Size(DesignSize::kHeight, DesignSize::kWidth)
                                       : engine::Size(DesignSize::kWidth, DesignSize::kHeight);
  director.setContentScaleFactor(DesignSize::kPixelsPerUnit);
  // The director keeps the design height and lets the width follow the window.
  director.setDesignResolutionSize(design.width, design.height);
}

// The desktop window's icon: the game's own car button, in a file of its own
// (the atlas is decoded only where it is uploaded). Read at the first frame,
// so launch does not wait for it.
void AppDelegate::setIconAtFirstFrame() {
  engine::MainThreadQueue::instance().post([view = engine::RefPtr<engine::View>(getView())] {
    if (auto icon = engine::loadImage(AssetNames::kWindowIcon)) view->setIcon(*icon);
  });
}

void AppDelegate::setUpSearchPaths() {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // The language folder joins these later under the same root.
  files.setAssetRoot(setup_.assetRoot);
  files.setSearchPaths({AssetNames::kSearchPaths.begin(), AssetNames::kSearchPaths.end()});
}

void AppDelegate::installAudio() {
  if (!setup_.audio) return;
  std::unique_ptr<engine::AudioEngine> output = setup_.audio();
  if (!output) {
    engine::log("AppDelegate: no sound output; the game plays silently");
    return;
  }
  engine::setAudioEngine(std::move(output));
}

void AppDelegate::preloadSounds() {
  engine::AudioEngine& audio = engine::audio();
  for (const char* music : AssetNames::kMusicFiles) audio.preloadBackgroundMusic(music);
  for (const char* effect : AssetNames::kEffectFiles) audio.preloadEffect(effect);
}

void AppDelegate::applicationDidEnterBackground() {
  // A run in progress is paused, so that coming back shows its pause overlay.
  GameScene* game = GameScene::inScene(engine::Director::getInstance().getRunningScene());
  if (game && game->getIsGameStart() && !game->getIsGameOver()) game->pauseGame();
  AdInterstitialUtil::getInstance()->recordHideTime();
  engine::Director::getInstance().stopAnimation();
  engine::audio().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  AdInterstitialUtil::getInstance()->showAdSplashBack();
  engine::Director::getInstance().startAnimation();
  // Directly, not through the sound manager: whatever paused the tune, it
  // plays again under whatever screen comes back.
  engine::audio().resumeBackgroundMusic();
}
