/*
 * Turns a capture request into a warning and, when a callback was given, a posted failure answer
 * carrying the path back.
 */
#include "engine/render/NullRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

void NullRenderer::captureNextFrame(const std::string& path, CaptureCallback done) {
  logWarning("screen capture to %s: no renderer to capture from", path.c_str());
  if (!done) return;
  MainThreadQueue::instance().post([done = std::move(done), path] { done(false, path); });
}

}  // namespace engine
