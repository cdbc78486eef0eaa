#pragma once
// Hosts one run on the game screen: the run controller and the 3D objects
// layer with its scenery, the two controller pictures, the curtain that hides
// the world until it is ready, the 1/90 s step once the game has started, and
// steering from the touch controller's reports. Score, level changes and the
// player's death go up to the game scene.

#include <array>

#include "Game/Layers/GameLayerDelegate.h"
#include "Game/Layers/InputLayerDelegate.h"
#include "Game/Layers/RunObserver.h"
#include "Game/Manager/DMDelegates.h"
#include "Game/Manager/DataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

class ControllerSprite;
class ObjectsLayer;

class GameLayer : public engine::Layer, public InputLayerDelegate, public DMDelegate {
 public:
  // Child tags, each also the child's z-order.
  static constexpr int kObjectsTag = 2;
  static constexpr int kCurtainTag = 3;
  static constexpr int kLeftControllerTag = 5;
  static constexpr int kRightControllerTag = 6;
  static constexpr int kTitleTag = 7;

  static constexpr float kStepInterval = 1.0f / 90.0f;
  static constexpr std::uint32_t kChaseCameraMask = 2;
  // Where the controller pictures stand: this far in from the side edges.
  static constexpr float kControllerInset = 87;
  static constexpr float kControllerY = 40;
  static constexpr float kTitleMaxHeight = 50;
  // The curtain: shown this long, then fades, then the scene hears of it.
  static constexpr float kCurtainHold = 0.5f;
  static constexpr float kCurtainFade = 0.3f;
  static constexpr float kCurtainAfter = 0.85f;
  static constexpr float kCurtainFadeIn = 0.2f;
  static constexpr engine::Color3B kCurtainColor{85, 211, 255};

  // Empty when a part of the screen cannot be made.
  static engine::RefPtr<GameLayer> create(int playerType, GameLayerDelegate* delegate);

  void onEnterTransitionDidFinish() override;
  void onDesignSizeChanged(engine::Size designSize) override;
  // The step and everything under the layer (the 3D world's camera sweep,
  // the vehicle and its engine-sound loop, the controllers) stand still.
  void pause() override;
  void resume() override;

  virtual void startGame();
  void prepareRestart();
  void restartGame();
  // The crash's puffs, hidden while the result screen is up (a continue
  // shows them again).
  void setCrashEffectsShown(bool shown);
  // Tells the run's observer of a stage of the continue (prepareRestart and
  // restartGame tell theirs themselves).
  void noteContinue(RunContinue what);
  void showTitle();
  void hideTitle();

  void activateButton(int index, bool active);
  void activateAllButtons(bool active);
  void setAllButtonsVisible(bool visible);
  void setCurtainVisible(bool visible);

  // InputLayerDelegate
  void touchBegan(int index) override;
  void touchMoved(int index) override;
  void touchEnded(int index) override;
  engine::Rect getControllerRect(int index) override;

  // DMDelegate
  void killPlayer() override;
  void updateScore(int score) override;
  void displayLevelChange() override;

  void endGame(bool flag);

  GameLayerDelegate* getDelegate() const { return delegate_; }
  void setDelegate(GameLayerDelegate* delegate) { delegate_ = delegate; }
  DataManager* getManager() const { return manager_.get(); }
  ObjectsLayer* getObjectsLayer() const { return objectsLayer_; }
  int getPlayerType() const { return playerType_; }
  bool getIsInputEnabled() const { return isInputEnabled_; }
  bool getIsStarted() const { return isStarted_; }
  // How long the run's last step was (the timer's time since the one before:
  // 1/90 s, or more after a slow frame); 0 before the first.
  float getLastStepSeconds() const { return lastStepSeconds_; }

 protected:
  GameLayer();
  ~GameLayer() override;

 private:
  bool init(int playerType, GameLayerDelegate* delegate);
  bool setObjects(int playerType);
  void initManager(DMObjectsDelegate* objectsDelegate, int playerType);
  bool initBackGrounds();
  bool setParts();
  bool setCurtain();
  // Places the controllers, their touch areas and the curtain by the window.
  void layout();
  void step(float dt);
  void onCurtainGone();
  // The installed observer while this is the newest game screen's layer.
  RunObserver* observer() const;

  engine::Size winSize_;
  int playerType_ = 1;
  GameLayerDelegate* delegate_ = nullptr;
  engine::RefPtr<DataManager> manager_;
  ObjectsLayer* objectsLayer_ = nullptr;  // a child
  // The children, by name; each also carries its tag (= z-order). The
  // controllers by index, 0 left and 1 right.
  std::array<engine::ChildRef<ControllerSprite>, 2> controllers_;
  engine::ChildRef<engine::Sprite> curtain_;
  engine::ChildRef<engine::Sprite> title_;
  std::array<engine::Rect, 2> controllerRects_;
  bool isInputEnabled_ = false;
  bool isStarted_ = false;
  long long steps_ = 0;  // the run's steps so far
  float lastStepSeconds_ = 0;
};
