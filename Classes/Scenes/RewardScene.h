#pragma once
// The reward screen: presents the character the last mission unlocked. The
// box bursts under a white flash, the vehicle is revealed to a fanfare, the
// achievement goes to the host and a screenshot is taken; then the player may
// share it, go back, or choose the new character at once.

#include <memory>
#include <string>

#include "Scenes/RewardLayer.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

class RewardScene : public engine::Scene, public RewardLayerDelegate {
 public:
  // Child tags, each also the child's z-order.
  static constexpr int kLayerTag = 1;
  static constexpr int kNameTag = 2;
  static constexpr int kShareMenuTag = 3;
  static constexpr int kSelectMenuTag = 4;
  static constexpr int kBackMenuTag = 5;
  // The curtain first, the flash later.
  static constexpr int kCoverTag = 6;

  static constexpr float kFlashDuration = 0.7f;
  static constexpr float kScreenshotDelay = 0.15f;
  static constexpr const char* kScreenshotFile = "screenshot_reward.jpg";

  // A plain scene holding the reward screen for `playerType` under the reward
  // scene tag. Its keys, once the buttons are usable: the highlight's (Left
  // and Right too) move between share, select (where it starts) and back and
  // press the one it is on, Escape (pad B) presses back, S (pad X) share.
  static engine::RefPtr<engine::Scene> createScene(int playerType);
  static engine::RefPtr<RewardScene> create(int playerType);

  // The keys of the screen inside `root`, the plain scene that holds it.
  engine::KeyTouchTable keyTable(engine::Scene& root) const;

  // The share text for `playerType`. The desktop shares as the Android host does.
  static std::string getShareText(int playerType);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

  void setParts();
  void removeCurtain();
  void activate();
  void saveScreenshotWithDelay(float seconds);
  void saveScreenshot();
  void reportAchivement(int achievement);
  void backTouched(engine::MenuItem* sender);
  void selectTouched(engine::MenuItem* sender);
  void tweetTouched(engine::MenuItem* sender);

  // RewardLayerDelegate
  void onRewardAnimationDidFinished() override;

  RewardLayer* getLayer() const { return layer_; }
  void setLayer(RewardLayer* layer) { layer_ = layer; }
  engine::Size getWinSize() const { return winSize_; }
  engine::Vec2 getCenter() const { return center_; }
  int getPlayerType() const { return playerType_; }
  int getEffectId() const { return effectId_; }

 protected:
  RewardScene() = default;
  ~RewardScene() override;

 private:
  void init(int playerType);
  void addSelectMenu();
  void addBackMenu();
  void addShareMenu();
  // The buttons, the name and the cover (curtain or flash) by the window.
  void layout();
  void showMenu(engine::Menu* menu, bool enabled);
  // Stops the effect this screen started last, and forgets it.
  void stopEffect();

  RewardLayer* layer_ = nullptr;
  // The 2D parts, children for the screen's life; the curtain and the flash
  // leave once they have done.
  engine::Menu* backMenu_ = nullptr;
  engine::Menu* selectMenu_ = nullptr;
  engine::Menu* shareMenu_ = nullptr;
  engine::Sprite* name_ = nullptr;
  engine::ChildRef<engine::Sprite> curtain_;
  engine::ChildRef<engine::Sprite> flash_;
  engine::Size winSize_;
  engine::Vec2 center_;
  int playerType_ = 1;
  int effectId_ = -1;
  // Lives as long as the screen: a capture answered after the screen has
  // gone finds it expired.
  std::shared_ptr<RewardScene*> self_;
};
