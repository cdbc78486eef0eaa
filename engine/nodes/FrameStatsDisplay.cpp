/*
 * Sums frame times until half a second has gathered, then writes the averages as one line of text
 * and starts the sums over. Each refresh also fits the dark strip to the new text.
 */
#include "engine/nodes/FrameStatsDisplay.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

constexpr double kRefreshSeconds = 0.5;
constexpr float kTextHeight = 11;  // design units
constexpr float kMargin = 3;

}  // namespace

RefPtr<FrameStatsDisplay> FrameStatsDisplay::create(const std::string& fontFile) {
  RefPtr<Label> label = Label::createWithBMFont(fontFile, "-- fps");
  if (!label) return nullptr;
  return RefPtr<FrameStatsDisplay>::adopt(new FrameStatsDisplay(std::move(label)));
}

Director::StatsOverlayMaker FrameStatsDisplay::maker(std::string fontFile) {
  return [font = std::move(fontFile)]() -> RefPtr<StatsOverlay> { return create(font); };
}

FrameStatsDisplay::FrameStatsDisplay(RefPtr<Label> label) : label_(std::move(label)) {
  strip_ = LayerColor::create({0, 0, 0, 150}, 1, 1);
  // Added before the label, so the strip lies behind the text.
  addChild(strip_);
  // The game's fonts are made for headlines; a line of figures is small.
  const float lineHeight = label_->getContentSize().height;
  const float scale = lineHeight > 0 ? kTextHeight / lineHeight : 1;
  label_->setScale(scale);
  label_->setAnchorPoint({0, 0});
  label_->setPosition(kMargin, kMargin);
  addChild(label_);
  // Room for the longest line, so that refreshing never allocates.
  text_.reserve(96);
  // No frames are counted yet, so this shows the placeholder and gives the strip its first real
  // size.
  refresh();
}

void FrameStatsDisplay::addFrame(double interval, double work) {
  ++frames_;
  intervals_ += interval;
  longest_ = std::max(longest_, interval);
  work_ += work;
  if (intervals_ >= kRefreshSeconds) refresh();
}

void FrameStatsDisplay::refresh() {
  char line[96];
  int length = 0;
  if (frames_ == 0 || intervals_ <= 0) {
    length = std::snprintf(line, sizeof line, "-- fps");
  } else {
    // Times are kept in seconds: 30 frames over 0.5 s read as 60.0 fps and 16.7 ms.
    length = std::snprintf(
        line, sizeof line, "%.1f fps  frame %.1f ms (longest %.1f)  work %.1f ms",
        frames_ / intervals_, intervals_ * 1000 / frames_, longest_ * 1000, work_ * 1000 / frames_);
  }
  // snprintf returns the length it wanted, or a negative number on failure; the clamp keeps the
  // copy within the 95 characters the buffer can hold before its terminator.
  text_.assign(line, static_cast<std::size_t>(std::clamp(length, 0, 95)));
  label_->setString(text_);
  const Size text = label_->getContentSize();
  strip_->setContentSize({text.width * label_->getScaleX() + 2 * kMargin,
                          text.height * label_->getScaleY() + 2 * kMargin});
  frames_ = 0;
  intervals_ = 0;
  longest_ = 0;
  work_ = 0;
}

}  // namespace engine
