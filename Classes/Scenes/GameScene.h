#pragma once
// One visit of the playing screen, from the title to the result screen: the
// game layer and the touch controller, the score, pause button and mission
// display over them, and the title, pause, count-down and result overlays.
// It keeps the run's score, books the play, the mission and the best score in
// the saved progress, reports to the host, and runs the continue by video.

#include <functional>
#include <optional>
#include <string>

#include "Assets/AssetNames.h"
#include "Game/Layers/EndingDelegate.h"
#include "Game/Layers/GameLayerDelegate.h"
#include "Game/Layers/StartingDelegate.h"
#include "Game/Model/GameTypes.h"
#include "Scenes/GameSceneState.h"
#include "VideoAd/VideoAdDelegate.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

class EndingLayer;
class GameLayer;
class InputLayer;
class PauseLayer;
class StartingLayer;
class VideoCardLayer;
namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

class GameScene : public engine::Layer,
                  public GameLayerDelegate,
                  public PauseDelegate,
                  public StartingDelegate,
                  public EndingDelegate,
                  public VideoAdDelegate {
 public:
  // Child tags, each also the child's z-order.
  static constexpr int kGameLayerTag = 1;
  static constexpr int kInputLayerTag = 2;
  static constexpr int kCountDownTag = 3;
  static constexpr int kScoreTag = 4;
  static constexpr int kPauseMenuTag = 5;
  static constexpr int kMissionIconTag = 6;
  static constexpr int kMissionLabelTag = 7;
  static constexpr int kEndingTag = 8;
  static constexpr int kStartingTag = 9;
  static constexpr int kPauseTag = 10;
  static constexpr int kVideoCardTag = 11;  // over everything while a video plays
  // The scene's tag inside its plain scene (the in-game screen's).
  static constexpr int kSceneTag = 2;

  static constexpr int kNoMission = 2147483647;
  static constexpr float kEndingDelay = 1.0f;
  static constexpr float kScreenshotDelay = 0.5f;
  static constexpr float kVideoReportDelay = 1.0f / 60.0f;
  static constexpr float kCountDownStep = 1.0f;
  static constexpr float kTitleSplashDelay = 1.7f;
  static constexpr float kRetryFade = 0.3f;
  static constexpr float kRewardFade = 0.4f;
  static constexpr engine::Color3B kFadeColor{85, 211, 255};
  static constexpr const char* kScreenshotFile = AssetNames::kBestScreenshot;

  using State = GameSceneState::State;
  using Continue = GameSceneState::Continue;

  static engine::RefPtr<engine::Scene> createScene(GameMode mode, bool isReturning);
  static engine::RefPtr<GameScene> create(GameMode mode, bool isReturning);
  // The game scene that `scene` (a plain scene made by createScene) holds as
  // its child of tag kSceneTag, or none.
  static GameScene* inScene(const engine::Scene* scene);

  GameMode getGameMode() const { return gameMode_; }
  void setGameMode(GameMode mode) { gameMode_ = mode; }
  int getPlayerType() const { return playerType_; }
  void setPlayerType(int value) { playerType_ = value; }
  int getScore() const { return score_; }
  void setScore(int value) { score_ = value; }
  int getMissionScore() const { return missionScore_; }
  void setMissionScore(int value) { missionScore_ = value; }
  // The run was started from the title / has ended and not been continued:
  // both follow from the one state the scene is in.
  bool getIsGameStart() const { return GameSceneState::isGameStarted(state_); }
  bool getIsGameOver() const { return GameSceneState::isGameOver(state_); }
  // A write asks for the state the flag stands for (a run under way, a run
  // ended, a run continued), through the same move table as every other
  // change: one the flow does not allow is logged and refused.
  void setIsGameStart(bool value);
  void setIsGameOver(bool value);
  State getState() const { return state_; }
  bool getIsMissionAchieved() const { return isMissionAchieved_; }
  bool getCanContinue() const { return continue_ == Continue::Offered; }
  bool getIsBestScore() const { return isBestScore_; }
  bool getIsReturning() const { return isReturning_; }

  GameLayer* getGameLayer() const;
  InputLayer* getInputLayer() const;
  engine::Menu* getPauseMenu() const;
  // Where the keyboard's pause key presses: the pause button while it is
  // shown, the resume button while paused; nothing otherwise.
  std::optional<engine::Vec2> getPausePoint() const;
  // Whether a run is driving and takes steering (not paused, not over): only
  // then do the steering keys hold the controllers.
  bool canSteer() const;
  // A tap on the result screen's retry button while it can be pressed.
  std::optional<engine::KeyTouch> getRetryTap() const;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

  // GameLayerDelegate
  void onGameLayerIsLoaded() override;
  void updateScore(int score) override;
  void displayLevelChange() override;
  void endGame(bool flag) override;
  void continueReplayed(RunContinue what) override;
  // PauseDelegate
  void resumeTouched() override;
  // StartingDelegate
  void soundTouched(bool on) override;
  void startGame() override;
  // EndingDelegate
  void twitterTouched() override;
  void rankingTouched() override;
  void retryGame() override;
  void displayRewardScene() override;
  void restartGame() override;
  // VideoAdDelegate
  void onReportVideoAdAvailable() override;
  void showVideoAdCallbackDidFinishVideoSucceeded() override;
  void onReportVideoAdClosed() override;
  void onVideoShown(float seconds) override;

  void pauseTouched();
  void pauseGame();
  void resumeGame();
  void displayEndingLayer();
  void onVideoDone(bool finished);
  void onVideoClosed();
  void saveScreenshotWithDelay(float seconds);
  bool saveScreenshot();
  void onScreenshotAnswered();
  void reportScore(int score);
  bool initMissionScore();
  bool checkIsMissionAchieved(int score) const;
  void showMissionAchieveAnimation();
  // The text the share buttons send for `score`, by the platform.
  static std::string shareText(int score);

  // Saved progress as the scene books it.
  static int getGameTrials();
  static void addGameTrials();
  static bool getInitialPlay();
  static void setInitialPlayDone();
  static int getBestScore();
  // Stores `score` only when it beats the best; answers whether it did.
  static bool setBestScore(int score);
  static int getMissionDone();
  // Counts one more mission; answers the character it unlocks.
  static int updateMissionDone();
  static void unlockPlayer(int playerType);

 protected:
  GameScene();
  ~GameScene() override;

 private:
  bool init(GameMode mode, bool isReturning);
  // Every change of `state_` goes through here; a move the flow does not
  // allow is logged as an assertion and refused.
  bool moveTo(State next);
  bool mayMoveTo(State next) const;
  bool setLayers();
  bool setSprites();
  bool addPauseButton();
  void addMissionDisplay();
  // Places the score, the pause button, the mission display, the count-down
  // and the controllers' touch areas by the window (the keys find the
  // controllers by the window as it is at each press).
  void layout();
  void placeCountDown(engine::Node& label) const;
  engine::KeyTouchTable keyTable();
  void setOverlayChildrenVisible(bool visible);
  void showCountDown();
  void startCountDown();
  void finishCountDown();
  // The continued run drives again (once).
  void resumeContinuedRun();
  // The run on this screen is a replay's.
  static bool isPlayingBack();
  void after(float seconds, std::function<void()> work);
  void leaveWithFade(const engine::RefPtr<engine::Scene>& scene, float duration);

  GameMode gameMode_ = kGameModeNormal;
  int playerType_ = 1;
  int score_ = 0;
  int missionScore_ = 0;
  State state_ = State::Loading;
  engine::Size winSize_;
  engine::Vec2 winCenter_;
  bool isReturning_ = false;
  bool isMissionAchieved_ = false;
  Continue continue_ = Continue::Offered;
  bool isBestScore_ = false;

  // The children, by name; each also carries its tag (= z-order).
  engine::ChildRef<GameLayer> gameLayer_;
  engine::ChildRef<InputLayer> inputLayer_;
  engine::ChildRef<engine::Label> countDown_;
  engine::ChildRef<engine::Label> scoreLabel_;
  engine::ChildRef<engine::Menu> pauseMenu_;
  engine::ChildRef<engine::Sprite> missionIcon_;
  engine::ChildRef<engine::Label> missionLabel_;
  engine::ChildRef<EndingLayer> ending_;
  engine::ChildRef<StartingLayer> starting_;
  engine::ChildRef<PauseLayer> pauseLayer_;
  engine::ChildRef<VideoCardLayer> videoCard_;

  // What this visit's run has booked already: a continued run's end does not
  // count its play or its mission again.
  bool isPlayCounted_ = false;
  bool isMissionBooked_ = false;
  // The new best's picture is still being written; the result screen, which
  // shows it, waits for it.
  bool isScreenshotPending_ = false;
  // The score's blinks at a change of the traffic's level, made once.
  engine::RefPtr<engine::Action> levelBlink_;
};
