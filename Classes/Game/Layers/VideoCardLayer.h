#pragma once
// The card the game draws over the window while the host plays a video that
// has no picture of its own (the desktop's stand-in): a title, the time left
// as a bar and in seconds, and a close button that ends the video early,
// unrewarded, as a real rewarded video's close does. It takes every touch
// beneath it; the host's closed report takes it away.

#include <functional>

#include "Game/Layers/ModalLayer.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

class VideoCardLayer : public ModalLayer {
 public:
  // Child tags, each also the child's z-order.
  static constexpr int kBackgroundTag = 1;
  static constexpr int kTitleTag = 2;
  static constexpr int kBarTag = 3;
  static constexpr int kBarFillTag = 4;
  static constexpr int kSecondsTag = 5;
  static constexpr int kCloseMenuTag = 6;
  static constexpr float kBarWidth = 0.6f;  // of the window's width
  static constexpr float kBarHeight = 6;

  // `close` runs when the close button is pressed; empty without the font.
  static engine::RefPtr<VideoCardLayer> create(float seconds, std::function<void()> close);

  // The close button's centre, in design units.
  engine::Vec2 closePoint() const;
  void update(float dt) override;
  void onDesignSizeChanged(engine::Size designSize) override;

 private:
  VideoCardLayer() = default;
  bool init(float seconds, std::function<void()> close);
  bool addTexts();
  void addBar();
  bool addCloseButton();
  void layout();
  void showSecondsLeft();

  float seconds_ = 0;
  float elapsed_ = 0;
  int shownSeconds_ = -1;
  std::function<void()> close_;
  // Children (and the close menu's button), for the layer's life.
  engine::Label* titleLabel_ = nullptr;
  engine::Label* secondsLabel_ = nullptr;
  engine::Node* bar_ = nullptr;
  engine::Node* barFill_ = nullptr;
  engine::MenuItem* closeButton_ = nullptr;
};
