#pragma once
// Keeps a copy of every pass of every frame, for tests to read back: camera
// order, masks, what was submitted. Capture requests are recorded and answered
// with a result the test chooses (failure unless told otherwise), at the end of
// their frame, or held back like a slow disk until the test releases them.
// The world's picture is kept only when a test asks for it (most read the game
// cameras' passes of every frame); then a part of a pass is recorded as a pass
// of its own with the commands of the part, and a frame that shows the picture
// records only what is drawn over it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer final : public Renderer {
 public:
  struct Frame {
    FrameInfo info;
    std::vector<RenderPass> passes;
    bool ended = false;
    bool keptWorld = false;
    bool keptDepth = false;
    bool showedWorld = false;
  };

  void beginFrame(const FrameInfo& frame) override;
  void drawPass(const RenderPass& pass) override;
  void drawPassPart(const RenderPass& pass, std::size_t first, std::size_t end) override;
  void endFrame() override;
  void captureNextFrame(const std::string& path, CaptureCallback done) override;
  void releaseModel(const ModelData& model) override;
  bool keepsWorldPictures() const override { return keepsWorld_; }
  void keepWorldPicture(bool withDepth) override;
  bool showWorldPicture() override;
  void forgetWorldPicture() override { keptSize_.reset(); }
  void setKeepsWorldPictures(bool keeps) { keepsWorld_ = keeps; }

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
  std::optional<std::pair<int, int>> keptSize_;
  bool keepsWorld_ = false;
  bool captureResult_ = false;
  bool capturesHeld_ = false;
};

}  // namespace engine
