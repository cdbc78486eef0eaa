/*
 * Counts a video's length down on a card that covers the window. init() builds the parts, places
 * them and schedules update(), which adds up the time and passes it to the bar and the seconds
 * text. The countdown only shows the time: reaching zero neither calls close_ nor removes the
 * card, and the close button does no more than call close_.
 */
#include "Game/Layers/VideoCardLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"

namespace {

constexpr const char* kFont = AssetNames::Font::kText;
constexpr engine::Color4B kCardColor{24, 30, 52, 255};
constexpr engine::Color4B kBarColor{70, 80, 110, 255};
constexpr engine::Color4B kFillColor{255, 186, 60, 255};
constexpr engine::Color3B kPressedTint{178, 178, 178};
constexpr float kCloseInset = 12;  // from the top right corner to the button's edge

engine::RefPtr<engine::Label> label(const TextKeys::Text& text) {
  return engine::Label::createWithBMFont(kFont,
                                         std::string(CommonFunction::getLocalizedString(text)));
}

}  // namespace

engine::RefPtr<VideoCardLayer> VideoCardLayer::create(float seconds, std::function<void()> close) {
  auto layer = engine::RefPtr<VideoCardLayer>::adopt(new VideoCardLayer());
  if (!layer->init(seconds, std::move(close))) return nullptr;
  return layer;
}

bool VideoCardLayer::init(float seconds, std::function<void()> close) {
  if (!ModalLayer::init()) return false;
  // A negative length counts as 0, which update() then shows as an empty bar instead of dividing
  // by it.
  seconds_ = std::max(seconds, 0.0f);
  close_ = std::move(close);
  addChild(engine::LayerColor::create(kCardColor), kBackgroundTag, kBackgroundTag);
  if (!addTexts() || !addCloseButton()) return false;
  addBar();
  layout();
  showSecondsLeft();
  scheduleUpdate();
  return true;
}

bool VideoCardLayer::addTexts() {
  auto title = label(TextKeys::kVideoTitle);
  auto seconds = engine::Label::createWithBMFont(kFont, "");
  if (!title || !seconds) return false;
  addChild(title, kTitleTag, kTitleTag);
  addChild(seconds, kSecondsTag, kSecondsTag);
  titleLabel_ = title.get();
  secondsLabel_ = seconds.get();
  return true;
}

// The width of 1 is only a placeholder; layout() gives both strips their real size, so it has to
// run after this.
void VideoCardLayer::addBar() {
  auto bar = engine::LayerColor::create(kBarColor, 1, kBarHeight);
  auto fill = engine::LayerColor::create(kFillColor, 1, kBarHeight);
  addChild(bar, kBarTag, kBarTag);
  addChild(fill, kBarFillTag, kBarFillTag);
  bar_ = bar.get();
  barFill_ = fill.get();
}

bool VideoCardLayer::addCloseButton() {
  auto normal = label(TextKeys::kVideoClose);
  auto pressed = label(TextKeys::kVideoClose);
  if (!normal || !pressed) return false;
  pressed->setColor(kPressedTint);
  auto button = engine::MenuItemImage::create(normal, pressed, nullptr, [this](engine::MenuItem*) {
    // The callback may be empty; the button then does nothing.
    if (close_) close_();
  });
  auto menu = engine::Menu::create({button});
  menu->setPosition(0, 0);
  addChild(menu, kCloseMenuTag, kCloseMenuTag);
  closeButton_ = button.get();
  return true;
}

// Laid out from the window's size, again whenever it changes.
void VideoCardLayer::layout() {
  const engine::Size win = winSize_;
  if (titleLabel_) titleLabel_->setPosition(win.width * 0.5f, win.height * 0.6f);
  if (secondsLabel_) secondsLabel_->setPosition(win.width * 0.5f, win.height * 0.4f);
  const float barWidth = win.width * kBarWidth;
  for (engine::Node* strip : {bar_, barFill_})
    if (strip) {
      // Sets the content size and leaves the scale alone, as update() keeps the share of time left
      // in the fill's scale. A window resized halfway through the video therefore still shows half
      // a bar.
      strip->setContentSize({barWidth, kBarHeight});
      strip->setPosition((win.width - barWidth) * 0.5f, win.height * 0.5f - kBarHeight * 0.5f);
    }
  if (closeButton_) closeButton_->setPosition(closePoint());
}

// The inset is measured to the button's edge, so half its size comes off as well: in a window 500
// wide, a button 60 wide has its centre at 500 - 12 - 30 = 458.
engine::Vec2 VideoCardLayer::closePoint() const {
  const engine::Size size = closeButton_ ? closeButton_->getContentSize() : engine::Size{};
  return {winSize_.width - kCloseInset - size.width * 0.5f,
          winSize_.height - kCloseInset - size.height * 0.5f};
}

void VideoCardLayer::update(float dt) {
  // Capped at the full length, so a late frame cannot turn the bar's scale negative. After 2.5 of
  // 10 seconds the scale is 0.75.
  elapsed_ = std::min(elapsed_ + dt, seconds_);
  if (barFill_) barFill_->setScaleX(seconds_ > 0 ? 1.0f - elapsed_ / seconds_ : 0.0f);
  showSecondsLeft();
}

// The whole seconds left, rounded up; the text changes once a second.
void VideoCardLayer::showSecondsLeft() {
  // The small subtraction absorbs the rounding error of summed frame times: a rest of 3.00005
  // shows 3, not 4. A full 10 still shows 10, since 9.9999 is rounded up.
  const int left = static_cast<int>(std::ceil(seconds_ - elapsed_ - 1e-4f));
  // shownSeconds_ starts at -1, which no rest can equal, so the call from init() always writes the
  // first text.
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  if (secondsLabel_)
    secondsLabel_->setString(CommonFunction::fillText(
        CommonFunction::getLocalizedString(TextKeys::kVideoSecondsLeft), {std::to_string(left)}));
}

void VideoCardLayer::onDesignSizeChanged(engine::Size designSize) {
  ModalLayer::onDesignSizeChanged(designSize);
  layout();
}
