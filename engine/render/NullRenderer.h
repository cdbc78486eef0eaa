#pragma once
// Draws nothing; for headless runs. A capture request always reports failure.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  void beginFrame(const FrameInfo&) override {}
  void drawPass(const RenderPass&) override {}
  void drawPassPart(const RenderPass&, std::size_t, std::size_t) override {}
  void endFrame() override {}
  void captureNextFrame(const std::string& path, CaptureCallback done) override;
};

}  // namespace engine
