/*
 * Keeps each frame's passes and events in memory instead of drawing them. beginFrame opens a
 * record, the calls after it write to the newest one, and endFrame marks it ended and answers
 * waiting captures. Drawing calls before the first beginFrame are ignored.
 */
#include "engine/render/RecordingRenderer.h"

#include "engine/base/MainThreadQueue.h"

namespace engine {

void RecordingRenderer::beginFrame(const FrameInfo& frame) {
  frames_.push_back(Frame{frame, {}, false});
}

void RecordingRenderer::releaseModel(const ModelData& model) {
  releasedModels_.push_back(&model);
  // A release also drops the kept picture, so showWorldPicture refuses until the next
  // keepWorldPicture.
  keptSize_.reset();
}

void RecordingRenderer::keepWorldPicture(bool withDepth) {
  if (frames_.empty()) return;
  const FrameInfo& info = frames_.back().info;
  keptSize_ = std::pair(info.framebufferWidth, info.framebufferHeight);
  frames_.back().keptWorld = true;
  frames_.back().keptDepth = withDepth;
}

bool RecordingRenderer::showWorldPicture() {
  if (frames_.empty() || !keptSize_) return false;
  const FrameInfo& info = frames_.back().info;
  // A picture kept at 800x600 is refused in a frame of any other size.
  if (*keptSize_ != std::pair(info.framebufferWidth, info.framebufferHeight)) return false;
  frames_.back().showedWorld = true;
  return true;
}

void RecordingRenderer::drawPass(const RenderPass& pass) {
  if (frames_.empty()) return;
  frames_.back().passes.push_back(pass);
}

void RecordingRenderer::drawPassPart(const RenderPass& pass, std::size_t first, std::size_t end) {
  if (frames_.empty()) return;
  RenderPass part = pass;
  // The tail goes first, while `end` still counts from the pass's own start; first 2 and end 5
  // leave commands 2, 3 and 4.
  part.dropCommandsFrom(end);
  part.dropCommandsBefore(first);
  frames_.back().passes.push_back(std::move(part));
}

void RecordingRenderer::endFrame() {
  if (frames_.empty()) return;
  frames_.back().ended = true;
  // Held captures stay pending for a later endFrame.
  if (capturesHeld_) return;
  // Like a real backend: the frame that ends is the one captured, and the
  // answer arrives through the main-thread queue.
  for (PendingCapture& capture : pendingCaptures_) {
    if (!capture.done) continue;
    // The result is copied now, so changing captureResult_ later does not alter this answer.
    MainThreadQueue::instance().post([done = std::move(capture.done), path = capture.path,
                                      ok = captureResult_] { done(ok, path); });
  }
  pendingCaptures_.clear();
}

void RecordingRenderer::captureNextFrame(const std::string& path, CaptureCallback done) {
  captureRequests_.push_back(path);
  pendingCaptures_.push_back({path, std::move(done)});
}

const RecordingRenderer::Frame& RecordingRenderer::lastFrame() const {
  static const Frame kEmpty;
  // Searching from the back skips a frame still being recorded.
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    if (it->ended) return *it;
  }
  return kEmpty;
}

}  // namespace engine
