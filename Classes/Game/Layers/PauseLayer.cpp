/*
 * Shows the pause overlay and hands a single resume press to its delegate. Setup runs in a fixed
 * order: the base measures the window, the veil and button are made, and only then can layout
 * place the button. The icon ad switches to the pause placement when the overlay's transition has
 * finished, and back to the playing one on exit.
 */
#include "Game/Layers/PauseLayer.h"

#include <array>

#include "Assets/AssetNames.h"
#include "Common/ImageButton.h"
#include "Native/NativeInterface.h"
#include "engine/base/Log.h"
#include "engine/nodes/Menu.h"

engine::RefPtr<PauseLayer> PauseLayer::createWithDelegate(PauseDelegate* delegate) {
  auto layer = engine::RefPtr<PauseLayer>::adopt(new PauseLayer());
  if (!layer->init(delegate)) return nullptr;
  return layer;
}

bool PauseLayer::init(PauseDelegate* delegate) {
  if (!ModalLayer::init()) return false;
  delegate_ = delegate;
  setBG();
  if (!setWindow()) return false;
  layout();
  return true;
}

void PauseLayer::setBG() {
  auto veil = engine::LayerColor::create({kVeilColor.r, kVeilColor.g, kVeilColor.b, 255});
  veil->setOpacity(kVeilOpacity);
  addChild(veil, kBackgroundTag, kBackgroundTag);
}

bool PauseLayer::setWindow() {
  struct Row {
    const char* image;
    void (PauseLayer::*callback)();
  };
  // A row's index becomes its button's tag. Row 0 gets the first focus and is the one layout
  // places; a further row would need a position of its own.
  const std::array rows{
      Row{AssetNames::Frame::kBtnStart, &PauseLayer::resumeTouched},
  };
  std::vector<engine::RefPtr<engine::MenuItem>> buttons;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    auto button = ImageButton::create(
        row.image, [this, callback = row.callback](engine::MenuItem*) { (this->*callback)(); },
        kResumeTint);
    if (!button) return false;
    button->setTag(static_cast<int>(i));
    button->setFocusFirst(i == 0);
    if (i == 0) resumeButton_ = button.get();
    buttons.push_back(button);
  }
  auto menu = engine::Menu::create(buttons);
  menu->setPosition(0, 0);
  addChild(menu, kMenuTag, kMenuTag);
  return true;
}

void PauseLayer::layout() {
  // Measured from the right edge: a window 480 wide puts the centre at x 393, y 40.
  if (resumeButton_) resumeButton_->setPosition(resumeButtonCentre(winSize_));
}

void PauseLayer::onDesignSizeChanged(engine::Size designSize) {
  // The base measures the window anew first; layout would otherwise use the old size.
  ModalLayer::onDesignSizeChanged(designSize);
  layout();
}

void PauseLayer::onEnterTransitionDidFinish() {
  ModalLayer::onEnterTransitionDidFinish();
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPause);
}

void PauseLayer::onExit() {
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPlaying);
  ModalLayer::onExit();
}

void PauseLayer::resumeTouched() {
  // The overlay goes at once; a second press in the same frame must not
  // start a second count-down.
  if (isResuming_) return;
  isResuming_ = true;
  if (delegate_) delegate_->resumeTouched();
  // Removal comes last, as it can release this layer; no member may be used after it.
  menuCloseCallBack();
}

bool PauseLayer::onTouchBegan(const engine::Touch&) {
  engine::log("PauseLayer::%s", "onTouchBegan");
  return true;
}
