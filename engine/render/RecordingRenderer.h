#pragma once
// Keeps a copy of every pass of every frame, for tests to read back: camera
// order, masks, what was submitted. Capture requests are recorded and answered
// with a result the test chooses (failure unless told otherwise), at the end of
// their frame, or held back like a slow disk until the test releases them.

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer final : public Renderer {
 public:
  struct Frame {
    FrameInfo info;
    std::vector<RenderPass> passes;
    bool ended = false;
  };

  void beginFrame(const FrameInfo& frame) override;
  void drawPass(const RenderPass& pass) override;
  void endFrame() override;
  void captureNextFrame(const std::string& path, CaptureCallback done) override;
  void releaseModel(const ModelData& model) override { releasedModels_.push_back(&model); }

  const std::vector<Frame>& frames() const { return frames_; }
  // The last frame that ended; an empty frame when none has.
  const Frame& lastFrame() const;
  void clear() { frames_.clear(); }

  const std::vector<std::string>& captureRequests() const { return captureRequests_; }
  void setCaptureResult(bool success) { captureResult_ = success; }
  // While held, captures stay unanswered; the frame after the release answers them.
  void holdCaptures(bool held) { capturesHeld_ = held; }
  const std::vector<const ModelData*>& releasedModels() const { return releasedModels_; }

 private:
  struct PendingCapture {
    std::string path;
    CaptureCallback done;
  };

  std::vector<Frame> frames_;
  std::vector<std::string> captureRequests_;
  std::vector<PendingCapture> pendingCaptures_;
  std::vector<const ModelData*> releasedModels_;
  bool captureResult_ = false;
  bool capturesHeld_ = false;
};

}  // namespace engine
