/*
 * Appends a frame at each begin, adds passes to the newest one and marks it ended; that end also
 * posts answers to the waiting captures unless they are held.
 */
#include "engine/render/RecordingRenderer.h"

#include "engine/base/MainThreadQueue.h"

namespace engine {

void RecordingRenderer::beginFrame(const FrameInfo& frame) {
  frames_.push_back(Frame{frame, {}, false});
}

void RecordingRenderer::drawPass(const RenderPass& pass) {
  // Before the first beginFrame, or just after clear(), there is no frame to add to and the pass
  // is dropped.
  if (frames_.empty()) return;
  frames_.back().passes.push_back(pass);
}

void RecordingRenderer::endFrame() {
  if (frames_.empty()) return;
  frames_.back().ended = true;
  if (capturesHeld_) return;
  // Like a real backend: the frame that ends is the one captured, and the
  // answer arrives through the main-thread queue.
  for (PendingCapture& capture : pendingCaptures_) {
    if (!capture.done) continue;
    MainThreadQueue::instance().post([done = std::move(capture.done), path = capture.path,
                                      ok = captureResult_] { done(ok, path); });
  }
  pendingCaptures_.clear();
}

void RecordingRenderer::captureNextFrame(const std::string& path, CaptureCallback done) {
  captureRequests_.push_back(path);
  pendingCaptures_.push_back({path, std::move(done)});
}

// Searches back from the newest, passing over a frame begun but not ended.
const RecordingRenderer::Frame& RecordingRenderer::lastFrame() const {
  static const Frame kEmpty;
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    if (it->ended) return *it;
  }
  return kEmpty;
}

}  // namespace engine
