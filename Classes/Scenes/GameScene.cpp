/*
 * Runs one visit to the game, from loading and title through the run to the result screen and the
 * way out. State changes go through moveTo, which refuses a move the flow does not allow, and
 * handlers use its answer to drop events that come too late. The game layer reports loading, score
 * and crash; this layer answers with overlays, saved progress, sound and delayed work. A continue
 * passes from the video's success to its closing, then the count-down, and only then does the run
 * go on. Overlays sit in handles that may be empty, so they are tested before use.
 */
#include "Scenes/GameScene.h"

#include <filesystem>
#include <functional>
#include <limits>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "Common/FormatInt.h"
#include "Common/MissionTable.h"
#include "Common/PrivateUserDefault.h"
#include "Game/Layers/EndingLayer.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Layers/InputLayer.h"
#include "Game/Layers/PauseLayer.h"
#include "Game/Layers/RunObserver.h"
#include "Game/Layers/SaveNotice.h"
#include "Game/Layers/StartingLayer.h"
#include "Game/Layers/VideoCardLayer.h"
#include "Game/Sound/SoundManager.h"
#include "Native/NativeInterface.h"
#include "Scenes/GameControls.h"
#include "Scenes/RewardScene.h"
#include "Scenes/SelectScene.h"
#include "VideoAd/AdInterstitialUtil.h"
#include "VideoAd/VideoAdUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kMarginX = 7.5f;
constexpr float kMarginY = 10;
constexpr float kMissionIconGap = 3;
constexpr int kLevelBlinks = 5;
constexpr float kBlinkTime = 0.25f;
constexpr float kMissionPulseTime = 0.25f;
constexpr float kMissionPulseRate = 2.5f;
constexpr std::size_t kScoreTextRoom = 24;

void playEffect(const char* file) {
  CommonFunction::myEffectPlayWithFile(file);
}

}  // namespace

engine::RefPtr<engine::Scene> GameScene::createScene(GameMode mode, bool isReturning) {
  auto scene = engine::Scene::create();
  auto layer = create(mode, isReturning);
  if (!layer) return nullptr;
  scene->addChild(layer, 0, kSceneTag);
  // The layer must already be a child here: keyTable finds the scene through getParent and would
  // answer an empty table without it.
  engine::setKeyTouchTable(*scene, layer->keyTable());
  return scene;
}

GameScene* GameScene::inScene(const engine::Scene* scene) {
  return scene ? scene->getChildByTag<GameScene>(kSceneTag) : nullptr;
}

engine::RefPtr<GameScene> GameScene::create(GameMode mode, bool isReturning) {
  auto scene = engine::RefPtr<GameScene>::adopt(new GameScene());
  if (!scene->init(mode, isReturning)) return nullptr;
  return scene;
}

engine::KeyTouchTable GameScene::keyTable() {
  auto* scene = dynamic_cast<engine::Scene*>(getParent());
  if (!scene) return {};
  return GameControls::table(*scene, {.canSteer = [this] { return canSteer(); },
                                      .pause = [this]() -> std::optional<engine::KeyTouch> {
                                        const std::optional<engine::Vec2> at = getPausePoint();
                                        if (!at) return std::nullopt;
                                        return engine::KeyTouch::tap(*at);
                                      },
                                      .retry = [this] { return getRetryTap(); }});
}

bool GameScene::init(GameMode mode, bool isReturning) {
  winSize_ = engine::Director::getInstance().getVisibleSize();
  winCenter_ = {winSize_.width * 0.5f, winSize_.height * 0.5f};
  gameMode_ = mode;
  playerType_ = PrivateUserDefault::getPlayerType();
  // Set before the layers are made, because onGameLayerIsLoaded moves on from this state.
  state_ = State::Loading;
  isMissionAchieved_ = isBestScore_ = false;
  isReturning_ = isReturning;
  // A stored count of 0 or more offers a continue for this visit; a negative one starts as if it
  // had been used.
  continue_ = getGameTrials() >= 0 ? Continue::Offered : Continue::Used;
  // The observer may put another character in place of the saved one. That has to happen before
  // setLayers and setSprites, which both build from playerType_.
  if (RunObserver* observer = runObserver()) playerType_ = observer->runCreated(playerType_);
  RunWorkScope making;
  return setLayers() && setSprites();
}

// Only asks and changes nothing, so restartGame can test the move before it stops the sounds and
// asks for a video. A refused move is also reported as a failed assertion, which is why handlers
// that may be called twice test the state first.
bool GameScene::mayMoveTo(State next) const {
  if (GameSceneState::isAllowedMove(state_, next)) return true;
  ENGINE_ASSERT_FAILED("GameScene: expected a move the flow allows, not %s -> %s",
                       GameSceneState::name(state_), GameSceneState::name(next));
  return false;
}

bool GameScene::moveTo(State next) {
  if (!mayMoveTo(next)) return false;
  state_ = next;
  return true;
}

// Setting the value it already has does nothing, so a repeated call never reaches the assertion in
// mayMoveTo. Clearing it goes back to Title.
void GameScene::setIsGameStart(bool value) {
  if (value != getIsGameStart()) moveTo(value ? State::Running : State::Title);
}

// Clearing the flag leads to Continuing, not straight to Running: a run that was over comes back
// by way of the count-down.
void GameScene::setIsGameOver(bool value) {
  if (value != getIsGameOver()) moveTo(value ? State::Over : State::Continuing);
}

bool GameScene::isPlayingBack() {
  const RunObserver* observer = runObserver();
  return observer && observer->isPlayingBack();
}

bool GameScene::setLayers() {
  auto game = GameLayer::create(playerType_, this);
  auto input = InputLayer::create();
  if (!game || !input) return false;
  // The input layer reports straight to the game layer; steering does not pass through this scene.
  input->setDelegate(game.get());
  gameLayer_.attach(*this, game, kGameLayerTag, kGameLayerTag);
  inputLayer_.attach(*this, input, kInputLayerTag, kInputLayerTag);
  return true;
}

bool GameScene::setSprites() {
  auto score = engine::Label::createWithBMFont(AssetNames::Font::kMain, metres(score_));
  if (!score) return false;
  score->setAnchorPoint({0, 1});
  // The score grows as the run goes on; its text never outgrows this room.
  score->reserveText(kScoreTextRoom);
  // One is enough: displayLevelChange stops the running blink before it starts the next.
  score->reserveActions(1);
  score->setVisible(false);
  scoreLabel_.attach(*this, score, kScoreTag, kScoreTag);
  // Made once and run again at each level change. Five rounds of 0.25 s hidden and 0.25 s shown
  // last 2.5 s, and each round ends shown, so a finished blink leaves the score visible.
  levelBlink_ = engine::Repeat::create(
      engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(kBlinkTime),
                                engine::Show::create(), engine::DelayTime::create(kBlinkTime)}),
      kLevelBlinks);
  if (!addPauseButton()) return false;
  // With no mission left the label and icon are not made, and their handles stay empty; layout and
  // setOverlayChildrenVisible allow for that.
  if (initMissionScore()) addMissionDisplay();
  auto starting = StartingLayer::create(playerType_);
  if (!starting) return false;
  starting->setDelegate(this);
  SaveNotice::addIfUnsaved(*starting);
  starting->setSelectSceneFactory([] { return SelectScene::createScene(); });
  starting_.attach(*this, starting, kStartingTag, kStartingTag);
  layout();
  return true;
}

bool GameScene::addPauseButton() {
  auto normal = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kPause);
  auto selected = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kPause);
  if (!normal) return false;
  auto button = engine::MenuItemImage::create(normal, selected, nullptr, [this](auto* sender) {
    // The pause itself comes 0.1 + 0.025 + 0.05 = 0.175 s after the tap, so pauseTouched has to
    // look at the state again when it runs.
    sender->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, 1.2f),
        engine::DelayTime::create(0.025f),
        engine::ScaleTo::create(0.05f, 1.0f),
        engine::CallFunc::create([this] { pauseTouched(); }),
    }));
  });
  auto menu = engine::Menu::create({button});
  menu->setVisible(false);
  // Pressed by its own keys in the middle of a run, never by the highlight,
  // which would sit on it through every run.
  menu->setFocusable(false);
  pauseMenu_.attach(*this, menu, kPauseMenuTag, kPauseMenuTag);
  return true;
}

void GameScene::addMissionDisplay() {
  auto label = engine::Label::createWithBMFont(AssetNames::Font::kMission, metres(missionScore_));
  auto icon = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kIconMission);
  // Attached as a pair or not at all, since layout places the icon by the label's box.
  if (!label || !icon) return;
  label->setAnchorPoint({1, 1});
  missionLabel_.attach(*this, label, kMissionLabelTag, kMissionLabelTag);
  missionIcon_.attach(*this, icon, kMissionIconTag, kMissionIconTag);
}

// Places everything from the window size as it is now, both at the end of setSprites and at each
// change of size. In a window 480 high the score's top is at 470; a score text 30 high leaves 470
// - (30 + 10) = 430, and a pause button of 40 by 40 is then centred at x = 20 + 7.5 = 27.5 and y =
// 430 - 20 = 410.
void GameScene::layout() {
  winSize_ = engine::Director::getInstance().getVisibleSize();
  winCenter_ = {winSize_.width * 0.5f, winSize_.height * 0.5f};
  float belowScore = winSize_.height - kMarginY;
  if (engine::Label* score = scoreLabel_.get()) {
    score->setPosition(kMarginX, winSize_.height - kMarginY);
    belowScore -= score->getContentSize().height + kMarginY;
  }
  if (engine::Menu* pause = getPauseMenu(); pause && !pause->getChildren().empty()) {
    // No desktop target is a tablet; the button keeps its size.
    const engine::Size size = pause->getChildren().front()->getContentSize();
    pause->setPosition(size.width * 0.5f + kMarginX, belowScore - size.height * 0.5f);
  }
  engine::Label* label = missionLabel_.get();
  engine::Sprite* icon = missionIcon_.get();
  if (label && icon) {
    label->setPosition(winSize_.width - kMarginX, winSize_.height - kMarginY);
    // Read after the label is placed, because the icon hangs on its left edge: with that edge at
    // 250 and an icon 20 wide, the icon's centre is at 250 - 3 - 10 = 237.
    const engine::Rect box = label->getBoundingBox();
    icon->setPosition(box.getMinX() - kMissionIconGap - icon->getContentSize().width * 0.5f,
                      box.getMinY() + box.size.height * 0.5f);
  }
  if (engine::Label* countDown = countDown_.get()) placeCountDown(*countDown);
  if (InputLayer* input = getInputLayer()) input->setControllerRect();
}

void GameScene::placeCountDown(engine::Node& label) const {
  label.setPosition(winSize_.width * 0.5f, winSize_.height * 0.7f);
}

void GameScene::onDesignSizeChanged(engine::Size designSize) {
  Layer::onDesignSizeChanged(designSize);
  layout();
}

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

GameLayer* GameScene::getGameLayer() const {
  return gameLayer_.get();
}

InputLayer* GameScene::getInputLayer() const {
  return inputLayer_.get();
}

engine::Menu* GameScene::getPauseMenu() const {
  return pauseMenu_.get();
}

void GameScene::onEnter() {
  Layer::onEnter();
  HostExt::NativeInterface::attachAdRectangle();
  HostExt::NativeInterface::confirmNeedToDisplayAd();
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPlaying);
}

void GameScene::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  SoundManager::getInstance()->startBgm(SceneTags::InGame, playerType_, true);
  // getInitialPlay is true once setInitialPlayDone has run. The splash therefore needs both a
  // return and an earlier visit that set the flag; every other entry sets it instead.
  if (isReturning_ && getInitialPlay()) {
    after(kTitleSplashDelay, [] { AdInterstitialUtil::getInstance()->showAdSplashTitle(); });
  } else {
    setInitialPlayDone();
  }
  if (!isReturning_) HostExt::NativeInterface::sendStartTracking(playerType_);
}

void GameScene::onExit() {
  // A video report that comes after the scene went must find no delegate.
  VideoAdUtil* videos = VideoAdUtil::getInstance();
  if (videos && videos->getDelegate() == this) videos->destroyDelegate();
  Layer::onExit();
}

std::optional<engine::Vec2> GameScene::getPausePoint() const {
  // While the overlay is up the same keys reach the resume button, so one key both pauses and
  // resumes. Its place is worked out from winSize_, which layout keeps up to date.
  if (pauseLayer_) return PauseLayer::resumeButtonCentre(winSize_);
  const engine::Menu* menu = getPauseMenu();
  if (!menu || !menu->isVisible()) return std::nullopt;
  return menu->getPosition();
}

bool GameScene::canSteer() const {
  const GameLayer* game = getGameLayer();
  // Must be false whenever the run takes no steering, because the left and right keys then move
  // the highlight instead.
  return game && game->getIsInputEnabled() && !game->isPaused() && state_ != State::Paused;
}

std::optional<engine::KeyTouch> GameScene::getRetryTap() const {
  const EndingLayer* ending = ending_.get();
  if (!ending) return std::nullopt;
  return engine::MenuFocus::tapOn(ending->getRetryButton());
}

// The wait does not hold the game's state still. Work that depends on the state has to test it
// when it runs, as displayEndingLayer and onVideoDone do.
void GameScene::after(float seconds, std::function<void()> work) {
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(work))}));
}

void GameScene::onGameLayerIsLoaded() {
  StartingLayer* starting = starting_.get();
  if (!starting || !moveTo(State::Title)) return;
  starting->activate();
  // A playback has no player to start it, so the title is closed as soon as it is active.
  if (isPlayingBack()) starting->close();
}

void GameScene::startGame() {
  // The state moves first, so a refused start leaves the game layer untouched and the score and
  // pause button hidden.
  if (!moveTo(State::Running)) return;
  if (GameLayer* game = getGameLayer()) game->startGame();
  if (engine::Label* score = scoreLabel_.get()) score->setVisible(true);
  if (engine::Menu* pause = pauseMenu_.get()) pause->setVisible(true);
}

void GameScene::updateScore(int score) {
  // The shown score never falls: after 120, a call with 118 is dropped, while 120 is let through
  // and written again.
  if (score_ > score) return;
  score_ = score;
  if (engine::Label* label = scoreLabel_.get()) label->setString(metres(score_));
  // Once reached, the mission stays reached for this visit, so the pulse and its sound start only
  // once.
  if (isMissionAchieved_) return;
  isMissionAchieved_ = checkIsMissionAchieved(score_);
  if (isMissionAchieved_) showMissionAchieveAnimation();
}

bool GameScene::checkIsMissionAchieved(int score) const {
  // Reaching the score exactly is enough: a mission of 500 is achieved at 500.
  return missionScore_ <= score;
}

void GameScene::showMissionAchieveAnimation() {
  if (engine::Sprite* icon = missionIcon_.get()) {
    // One pulse takes 0.25 s up and 0.25 s down and repeats without end. The sound below plays
    // even when there is no icon.
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::EaseInOut::create(engine::ScaleTo::create(kMissionPulseTime, 1.2f),
                                  kMissionPulseRate),
        engine::EaseInOut::create(engine::ScaleTo::create(kMissionPulseTime, 1.0f),
                                  kMissionPulseRate),
    })));
  }
  playEffect(AssetNames::Effect::kPeace);
}

void GameScene::displayLevelChange() {
  SoundManager::getInstance()->ringPlayerSound(playerType_);
  engine::Label* label = scoreLabel_.get();
  if (!label) return;
  // The shared blink action must not be started while it still runs on the label. A blink cut
  // short may leave the score hidden, but the new one ends by showing it.
  label->stopAllActions();
  label->runAction(levelBlink_);
}

bool GameScene::initMissionScore() {
  const int done = getMissionDone();
  // The number of missions done is also the index of the next one, so 0 to kCount - 1 are usable.
  // With 3 done, the score comes from entry 3.
  if (done < 0 || done >= MissionTable::kCount) {
    missionScore_ = kNoMission;
    return false;
  }
  missionScore_ = MissionTable::score(done);
  return true;
}

void GameScene::endGame(bool) {
  // The first test lets a repeated crash report return quietly; moveTo alone would raise its
  // assertion.
  if (getIsGameOver() || !moveTo(State::Over)) return;
  engine::log("GameScene: crash at %d m", score_);
  SoundManager::getInstance()->pauseBgm();
  // The play, the mission with its unlock and the best land together: a kill
  // between them must not leave a mission booked with its rider still locked.
  int unlocked = 0;
  PrivateUserDefault::saveTogether([this, &unlocked] {
    // A run that goes on after a video can end here a second time. The two flags keep that visit
    // from counting another play or booking another mission, while the best score is still
    // compared again.
    if (!isPlayCounted_) addGameTrials();
    if (isMissionAchieved_ && !isMissionBooked_) {
      unlocked = updateMissionDone();
      unlockPlayer(unlocked);
    }
    isBestScore_ = setBestScore(score_);
  });
  isPlayCounted_ = true;
  // Zero means no mission was booked by this call. The booked flag is set only after saveTogether
  // has returned, so the tracking report goes out once per visit.
  if (unlocked != 0) {
    HostExt::NativeInterface::sendClearTracking(unlocked);
    isMissionBooked_ = true;
  }
  if (isBestScore_) {
    reportScore(score_);
    saveScreenshotWithDelay(kScreenshotDelay);
  }
  // The run is over: a pause now would stop nothing but the result screen.
  if (engine::Menu* pause = getPauseMenu()) pause->setVisible(false);
  after(kEndingDelay, [this] { displayEndingLayer(); });
}

void GameScene::reportScore(int score) {
  engine::log("score : %d", score);
  HostExt::NativeInterface::reportScoreAndroid(score, 1);
}

void GameScene::saveScreenshotWithDelay(float seconds) {
  after(seconds, [this] { saveScreenshot(); });
}

// True means only that the picture was asked for. The title is shown for the picture and hidden
// again by the answer, whether or not the file could be written.
bool GameScene::saveScreenshot() {
  GameLayer* game = getGameLayer();
  if (!game) return false;
  game->showTitle();
  isScreenshotPending_ = true;
  // The answer comes once the file is written, frames later; the layer and
  // the scene it names are kept until then.
  engine::RefPtr<GameLayer> keep(game);
  engine::RefPtr<GameScene> scene(this);
  engine::Director::getInstance().captureScreen(
      kScreenshotFile, [keep, scene](bool success, const std::string& path) {
        keep->hideTitle();
        if (!success) {
          // An older best's picture must not be shared with this run's score.
          engine::logWarning("GameScene: the screenshot %s could not be written", path.c_str());
          // With an error code the removal does not throw, and a file that was never there does no
          // harm.
          std::error_code ignored;
          std::filesystem::remove(path, ignored);
        }
        scene->onScreenshotAnswered();
      });
  return true;
}

void GameScene::onScreenshotAnswered() {
  isScreenshotPending_ = false;
  // If the answer comes before the ending delay is over, the state is still Over and the delayed
  // call shows the result by itself. Only a result already held back is shown from here, and not
  // when the scene is no longer running.
  if (state_ == State::ResultDue && isRunning()) displayEndingLayer();
}

void GameScene::displayEndingLayer() {
  // A replayed continue may come before the result screen would have.
  if (state_ != State::Over && state_ != State::ResultDue) return;
  // The result screen must not get into the picture. With a capture pending the state goes from
  // Over to ResultDue, and onScreenshotAnswered calls this method again to go on to Result.
  if (isScreenshotPending_) {
    moveTo(State::ResultDue);
    return;
  }
  VideoAdUtil* videos = VideoAdUtil::getInstance();
  // The offer needs both an unused continue and a video ready now; without a video the result
  // screen is made without it.
  const bool offer = getCanContinue() && videos && videos->getIsVideoAvailable();
  auto ending = EndingLayer::create(score_, offer, isMissionAchieved_, isBestScore_);
  if (!ending) {
    engine::logWarning("GameScene: the result screen could not be made");
    return;
  }
  ending->setDelegate(this);
  SaveNotice::addIfUnsaved(*ending);
  // The move comes after the layer is made, so a layer that cannot be made leaves the state as it
  // was.
  if (!moveTo(State::Result)) return;
  ending_.remove();
  ending_.attach(*this, ending, kEndingTag, kEndingTag);
  setOverlayChildrenVisible(false);
  // The panels are see-through: the crash's smoke must not hang behind them.
  if (GameLayer* game = getGameLayer()) game->setCrashEffectsShown(false);
}

void GameScene::setOverlayChildrenVisible(bool visible) {
  engine::Node* const parts[] = {scoreLabel_.get(), pauseMenu_.get(), missionIcon_.get(),
                                 missionLabel_.get()};
  for (engine::Node* part : parts)
    if (part) part->setVisible(visible);
}

void GameScene::leaveWithFade(const engine::RefPtr<engine::Scene>& scene, float duration) {
  // Asked before moveTo so that a second tap during the fade is dropped without an assertion. A
  // scene that could not be made leaves this one in place and usable.
  if (state_ == State::Leaving || !scene || !moveTo(State::Leaving)) return;
  engine::Director::getInstance().replaceSceneWithFade(scene, duration, kFadeColor);
}

void GameScene::retryGame() {
  if (state_ != State::Leaving) engine::log("GameScene: retry");
  // The new scene is told the player is returning, so it sends no start tracking of its own.
  leaveWithFade(createScene(gameMode_, true), kRetryFade);
}

void GameScene::displayRewardScene() {
  // The character the mission just unlocked.
  leaveWithFade(RewardScene::createScene(getMissionDone() + 1), kRewardFade);
}

void GameScene::rankingTouched() {
  HostExt::NativeInterface::leaderBoard();
}

std::string GameScene::shareText(int score) {
  // The desktop host stands in for the phone's and shares the same words.
  return CommonFunction::getShareText(TextKeys::kShareScore, std::to_string(score));
}

void GameScene::twitterTouched() {
  const std::string text = shareText(score_);
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string path = files.getWritablePath() + kScreenshotFile;
  if (files.isFileExist(path)) {
    HostExt::NativeInterface::launchTwitterWithImage(text, path);
  } else {
    HostExt::NativeInterface::launchTwitter(text);
  }
}

void GameScene::restartGame() {
  // A replay continues where its recording did, never by the watcher's video.
  if (!getCanContinue() || state_ == State::Video || isPlayingBack()) return;
  // Tested before the sounds are stopped, but the move itself waits until a video is really shown,
  // so a failed attempt stays in the state it started from.
  if (!mayMoveTo(State::Video)) return;
  SoundManager::getInstance()->pauseBgm();
  CommonFunction::stopAllMyEffects();
  VideoAdUtil* videos = VideoAdUtil::getInstance();
  if (!videos || !videos->showAdVideo(this)) {
    // Nothing was shown: the result screen and its offer stay as they are.
    engine::log("GameScene: no video could be shown");
    return;
  }
  moveTo(State::Video);
}

void GameScene::onReportVideoAdAvailable() {}

void GameScene::showVideoAdCallbackDidFinishVideoSucceeded() {
  // Success and closing wait the same time, so a success reported first is also handled first:
  // onVideoDone puts up the count-down label, and onVideoClosed then finds it and starts counting.
  after(kVideoReportDelay, [this] { onVideoDone(true); });
}

void GameScene::onVideoShown(float seconds) {
  videoCard_.remove();
  auto card = VideoCardLayer::create(seconds, [] {
    if (VideoAdUtil* videos = VideoAdUtil::getInstance()) videos->closeVideo();
  });
  if (card) videoCard_.attach(*this, card, kVideoCardTag, kVideoCardTag);
}

void GameScene::onReportVideoAdClosed() {
  videoCard_.remove();
  // The delegate goes at once, while the closing is handled after the delay from this layer's own
  // action.
  if (VideoAdUtil* videos = VideoAdUtil::getInstance()) videos->destroyDelegate();
  after(kVideoReportDelay, [this] { onVideoClosed(); });
}

void GameScene::onVideoDone(bool) {
  // One continue per visit, however often the host reports success.
  if (!getCanContinue() || !moveTo(State::Continuing)) return;
  ending_.remove();
  setOverlayChildrenVisible(true);
  // Granted lasts until the count-down ends; resumeContinuedRun then makes it Used and restarts
  // the game.
  continue_ = Continue::Granted;
  SoundManager::getInstance()->resumeBgm();
  // The game layer is made ready before the count-down, so the player sees the place where the run
  // will go on.
  if (GameLayer* game = getGameLayer()) game->prepareRestart();
  showCountDown();
}

void GameScene::onVideoClosed() {
  // Closed before its end: the result screen stays, and so does its offer.
  if (state_ == State::Video) {
    moveTo(State::Result);
    return;
  }
  // Without the count-down label (a pause took it) the run waits for the
  // resume button's count-down instead.
  if (state_ != State::Continuing || !countDown_) return;
  moveTo(State::CountingDown);
  if (GameLayer* game = getGameLayer()) game->noteContinue(RunContinue::CountDown);
  startCountDown();
}

// Sends each recorded step to the handler a live continue uses, without the video delays. The
// state tests in those handlers therefore apply to a replay as well.
void GameScene::continueReplayed(RunContinue what) {
  switch (what) {
    case RunContinue::Granted:
      onVideoDone(true);
      break;
    case RunContinue::CountDown:
      onVideoClosed();
      break;
    case RunContinue::Resumed:
      resumeContinuedRun();
      break;
  }
}

void GameScene::resumeContinuedRun() {
  // finishCountDown comes here after an ordinary pause too. Only a granted continue may restart
  // the game, and only once, so any other count-down stops at this line.
  if (continue_ != Continue::Granted) return;
  continue_ = Continue::Used;
  engine::log("GameScene: the run goes on after the video");
  if (GameLayer* game = getGameLayer()) game->restartGame();
}

void GameScene::showCountDown() {
  countDown_.remove();
  // The first figure is set here, which is why startCountDown only has to write 2 and 1.
  auto label = engine::Label::createWithBMFont(AssetNames::Font::kMain, "3");
  if (!label) return;
  placeCountDown(*label);
  countDown_.attach(*this, label, kCountDownTag, kCountDownTag);
}

void GameScene::startCountDown() {
  engine::Label* label = countDown_.get();
  // Without a label there is nothing to carry the count, so the run goes on at once rather than
  // waiting for good.
  if (!label) {
    finishCountDown();
    return;
  }
  playEffect(AssetNames::Effect::kCountDown1);
  // The label is captured as a plain pointer. That holds because the callbacks are the label's own
  // actions: taking the label away, as pauseGame does, also ends the count.
  auto show = [label](const char* text) {
    return engine::CallFunc::create([label, text] {
      label->setString(text);
      playEffect(AssetNames::Effect::kCountDown1);
    });
  };
  label->runAction(engine::Sequence::create({
      engine::DelayTime::create(kCountDownStep),
      show("2"),
      engine::DelayTime::create(kCountDownStep),
      show("1"),
      engine::DelayTime::create(kCountDownStep),
      engine::CallFunc::create([this] { finishCountDown(); }),
  }));
}

// Ends the count-down both after a pause and after a video. After a pause the game layer is still
// paused and is resumed; after a video it is restarted through the granted continue. A pause taken
// during a continue needs both, in this order.
void GameScene::finishCountDown() {
  countDown_.remove();
  // A replayed continue may have crashed again meanwhile.
  if (state_ == State::CountingDown) moveTo(State::Running);
  GameLayer* game = getGameLayer();
  if (game && game->isPaused()) resumeGame();
  // A replay drives on in the recorded step, which the count-down only shows.
  if (!isPlayingBack()) resumeContinuedRun();
  playEffect(AssetNames::Effect::kCountDown2);
}

void GameScene::pauseTouched() {
  // The button's little bounce ends after the run may have: a pause then
  // would freeze the crash under the result screen.
  if (!getIsGameStart() || getIsGameOver() || state_ == State::Paused) return;
  engine::audio().pauseAllEffects();
  playEffect(AssetNames::Effect::kPause);
  pauseGame();
}

void GameScene::pauseGame() {
  if (state_ == State::Paused) return;
  auto overlay = PauseLayer::createWithDelegate(this);
  // The overlay is made before the state moves, so if it cannot be made the run simply goes on.
  if (!overlay || !moveTo(State::Paused)) return;
  // A count-down under way would drive the run on beneath the overlay; the
  // resume button starts a fresh one.
  countDown_.remove();
  pauseLayer_.attach(*this, overlay, kPauseTag, kPauseTag);
  if (GameLayer* game = getGameLayer()) game->pause();
  SoundManager::getInstance()->pauseBgm();
}

void GameScene::resumeTouched() {
  // A second tap on resume finds the state already moved. The game layer stays paused through the
  // count and is resumed only by finishCountDown.
  if (!moveTo(State::CountingDown)) return;
  showCountDown();
  startCountDown();
}

void GameScene::resumeGame() {
  // After a count-down the state is already Running and this is skipped; it matters when the game
  // is resumed straight from the pause.
  if (state_ == State::Paused) moveTo(State::Running);
  if (GameLayer* game = getGameLayer()) game->resume();
  SoundManager::getInstance()->resumeBgm();
}

void GameScene::soundTouched(bool on) {
  PrivateUserDefault::setSound(on);
  SoundManager* sound = SoundManager::getInstance();
  // Stopped first: a tune marked as playing while the switch was off would
  // otherwise stay silent.
  sound->stopBgm();
  if (on) sound->startBgm(SceneTags::InGame, playerType_, true);
}

int GameScene::getGameTrials() {
  return PrivateUserDefault::getGameTrials();
}

void GameScene::addGameTrials() {
  const int trials = getGameTrials();
  // A count at its largest stays there rather than wrapping to a negative one.
  if (trials < std::numeric_limits<int>::max()) PrivateUserDefault::setGameTrials(trials + 1);
}

bool GameScene::getInitialPlay() {
  return PrivateUserDefault::getInitialPlay();
}

void GameScene::setInitialPlayDone() {
  PrivateUserDefault::setInitialPlay(true);
}

int GameScene::getBestScore() {
  return PrivateUserDefault::getBestScore();
}

bool GameScene::setBestScore(int score) {
  // Equalling the best is not a new best: with 300 stored, 300 answers false and 301 is saved.
  // endGame reports the score and takes the picture only on true.
  if (score <= getBestScore()) return false;
  PrivateUserDefault::setBestScore(score);
  return true;
}

int GameScene::getMissionDone() {
  return PrivateUserDefault::getMissionDone();
}

// Stores the raised count and answers the character it unlocks, which is one higher still: with 0
// done it stores 1 and answers 2, so character 2 belongs to the first mission.
int GameScene::updateMissionDone() {
  const int done = getMissionDone() + 1;
  PrivateUserDefault::setMissionDone(done);
  return done + 1;
}

void GameScene::unlockPlayer(int playerType) {
  PrivateUserDefault::setPlayerUnlocked(playerType, true);
}
