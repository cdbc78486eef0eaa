#pragma once
// The frame rate and frame times, one line of a bitmap font on a dark strip in
// the bottom left corner: frames a second, the time from frame to frame
// (average and longest) and the time the engine's own work on a frame took
// (updates and drawing, average). Figures are over the last half second of
// frames and refreshed that often, so they stay readable.

#include <string>

#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StatsOverlay.h"

namespace engine {

class FrameStatsDisplay : public StatsOverlay {
 public:
  // Empty when the font cannot be read.
  static RefPtr<FrameStatsDisplay> create(const std::string& fontFile);
  // What the director makes its line with (Director::setStatsOverlayMaker):
  // one in `fontFile`, read when the line is first shown.
  static Director::StatsOverlayMaker maker(std::string fontFile);

  void addFrame(double interval, double work) override;

  const std::string& getText() const { return text_; }

 protected:
  explicit FrameStatsDisplay(RefPtr<Label> label);

 private:
  void refresh();

  RefPtr<Label> label_;
  RefPtr<LayerColor> strip_;
  std::string text_;
  int frames_ = 0;
  double intervals_ = 0;
  double longest_ = 0;
  double work_ = 0;
};

}  // namespace engine
