#pragma once
// The 3D stage of the reward screen: the present box turns slowly, spins fast
// and swells, and gives way to the new character's vehicle, which makes two
// and a half fast turns in a shower of coloured pieces.

#include <vector>

#include "engine/nodes/Sprite3D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

class PlayerSprite;
class RewardEffectSprite;

class RewardLayerDelegate {
 public:
  virtual ~RewardLayerDelegate() = default;
  virtual void onRewardAnimationDidFinished() = 0;
};

class RewardLayer : public engine::Layer {
 public:
  // Action tags on the box.
  static constexpr int kBoxTurnTag = 0;
  static constexpr int kBoxBurstTag = 1;

  static constexpr float kStartDelay = 2;
  static constexpr float kSlowTurn = 6;
  static constexpr float kFastTurn = 0.5f;
  static constexpr float kSwellDelay = 0.75f;
  static constexpr float kSwellDuration = 0.2f;
  static constexpr float kSwellFactor = 1.5f;
  static constexpr float kRevealSpin = 1.5f;
  static constexpr float kRevealSpinDegrees = -900;
  static constexpr float kRevealEaseRate = 5;
  static constexpr float kStageScale = 3;
  static constexpr float kUpdateInterval = 1.0f / 90.0f;
  // A piece is thrown at every this many updates.
  static constexpr int kEmitEvery = 5;

  // Empty when the layer cannot be set up.
  static engine::RefPtr<RewardLayer> create(int playerType);

  void setSprites(int playerType);
  void startAnimation();
  void endAnimation();
  void startPlayerAnimation();
  void endPlayerAnimation();
  void update(float dt) override;

  void onEnterTransitionDidFinish() override;
  // The camera's view follows the window.
  void onDesignSizeChanged(engine::Size designSize) override;

  RewardLayerDelegate* getDelegate() const { return delegate_; }
  void setDelegate(RewardLayerDelegate* delegate) { delegate_ = delegate; }
  engine::Size getWinSize() const { return winSize_; }
  int getPlayerType() const { return playerType_; }
  engine::Camera* getCamera() const { return camera_.get(); }
  PlayerSprite* getPlayer() const { return player_.get(); }
  engine::Sprite3D* getBox() const { return box_.get(); }
  const std::vector<RewardEffectSprite*>& getPieces() const { return pieces_; }
  int getEmitCounter() const { return emitCounter_; }
  bool getIsEmitting() const { return isEmitting_; }

 protected:
  RewardLayer() = default;

 private:
  bool init(int playerType);
  void emit();
  void dropFallenPiece();

  RewardLayerDelegate* delegate_ = nullptr;
  engine::Size winSize_;
  int playerType_ = 1;
  engine::RefPtr<engine::Camera> camera_;
  engine::RefPtr<PlayerSprite> player_;
  engine::RefPtr<engine::Sprite3D> box_;
  // Oldest first; the layer owns them as children.
  std::vector<RewardEffectSprite*> pieces_;
  int emitCounter_ = 0;
  bool isEmitting_ = false;
};
