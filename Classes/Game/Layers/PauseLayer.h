#pragma once
// The pause window: a pale veil over the stopped run and the resume button.
// Touches beside the button go no further.

#include "Game/Layers/ModalLayer.h"
#include "Game/Layers/StartingDelegate.h"

namespace engine {
class MenuItem;
}

class PauseLayer : public ModalLayer {
 public:
  static constexpr int kBackgroundTag = 1;
  static constexpr int kMenuTag = 3;
  static constexpr engine::Color3B kVeilColor{85, 211, 255};
  static constexpr std::uint8_t kVeilOpacity = 128;
  static constexpr engine::Color3B kResumeTint{166, 166, 166};
  static constexpr float kButtonInset = 87;
  static constexpr float kButtonY = 40;

  static engine::RefPtr<PauseLayer> createWithDelegate(PauseDelegate* delegate);

  void resumeTouched();
  // The inset counts from the right edge: a screen 480 wide puts the centre at (393, 40).
  static engine::Vec2 resumeButtonCentre(engine::Size winSize) {
    return {winSize.width - kButtonInset, kButtonY};
  }
  PauseDelegate* getDelegate() const { return delegate_; }

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

 protected:
  PauseLayer() = default;
  bool onTouchBegan(const engine::Touch& touch) override;

 private:
  bool init(PauseDelegate* delegate);
  void setBG();
  bool setWindow();
  // The resume button by the window (the veil is window-sized of itself).
  void layout();

  PauseDelegate* delegate_ = nullptr;
  engine::MenuItem* resumeButton_ = nullptr;  // in the menu, for the layer's life
  bool isResuming_ = false;
};
