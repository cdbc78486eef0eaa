#pragma once
// The drawing interface the node tree draws through. A frame is
//   beginFrame, drawPass once per camera (the game's cameras first, the default
//   2D camera last), endFrame.
// Every pass starts with a cleared depth buffer; the colour buffer is cleared
// once, in beginFrame. Backends: OpenGL (engine/platform/gl), NullRenderer,
// RecordingRenderer (tests).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/base/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Veil.h"

namespace engine {

struct FrameInfo {
  Size designSize;           // the visible design area every projection maps onto
  int framebufferWidth = 0;  // pixels
  int framebufferHeight = 0;
  Color4B clearColor{0, 0, 0, 255};
  std::uint64_t frameNumber = 0;
};

// Runs on the main thread after the capture: whether the file was written, and
// its full path.
using CaptureCallback = std::function<void(bool success, const std::string& path)>;

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(const FrameInfo& frame) = 0;
  virtual void drawPass(const RenderPass& pass) { drawPassPart(pass, 0, pass.commands().size()); }
  // The commands [first, end) of `pass`. A part that starts past the first
  // command goes on over what the part before it left, its depth included, so
  // a depth-tested pass can be drawn in two parts with the world's picture
  // kept between them.
  virtual void drawPassPart(const RenderPass& pass, std::size_t first, std::size_t end) = 0;
  virtual void endFrame() = 0;

  // The next frame to end is written to `path` (JPEG or PNG by its extension).
  // `done` is posted to MainThreadQueue once the file is written or has failed,
  // so it runs at the start of a later frame, never inside drawing.
  virtual void captureNextFrame(const std::string& path, CaptureCallback done) = 0;
  // Returns once every capture asked for has been written or has failed and
  // its callback is posted (a program that is about to end waits here).
  virtual void waitForCaptures() {}
  // Returns once the frames submitted so far are drawn. A headless run calls
  // it after every frame: an offscreen surface has no real buffer swap, and a
  // queue of frames the driver never waits for grows without end.
  virtual void finish() {}

  // Makes `texture` ready to draw now rather than at its first draw (a GPU
  // backend uploads it), so what the upload learns is known before the frame
  // is drawn: a picture decoded as it uploads then knows its opacity.
  virtual void prepareTexture(Texture2D& texture) { (void)texture; }
  // Makes `model` ready to draw now rather than at its first draw (a GPU
  // backend uploads its vertices), so a frame that first shows it neither
  // waits for the upload nor allocates for it.
  virtual void prepareModel(const ModelData& model) { (void)model; }

  // The picture of the game cameras (what their passes drew before the 2D
  // pass, colour and depth), kept so that a frame whose cameras would draw the
  // same again shows it instead of drawing the world: keepWorldPicture copies
  // what is drawn so far this frame (its depth too when `withDepth`, for
  // depth-tested work drawn over it); showWorldPicture puts it in place and
  // answers false when there is none for this frame's size (a backend that
  // keeps none, a new size, a model let go), and then the passes are drawn;
  // forgetWorldPicture lets it go once the world moves.
  // Only a backend that keeps pictures is asked for the rest.
  virtual bool keepsWorldPictures() const { return false; }
  virtual void keepWorldPicture(bool withDepth) { (void)withDepth; }
  virtual bool showWorldPicture() { return false; }
  virtual void forgetWorldPicture() {}

  // A backend that spares covered work is told what the 2D pass will lay
  // over the frame. It draws what follows setVeil as if `veil` lay over it
  // (the clear colour comes already veiled in FrameInfo), so the veil's own
  // full-screen quad is left out of the pass; a veil without weight ends it.
  virtual bool sparesCoveredWork() const { return false; }
  virtual void setVeil(const Veil& veil) { (void)veil; }
  // Parts of this frame the 2D pass paints fully opaque: the depth-tested
  // passes drawn after this call need not shade them. Until the next frame.
  virtual void setHiddenAreas(std::span<const FrameRect> areas) { (void)areas; }
  // While set, the 2D pass's work is tested against the hidden areas too (it
  // lies under all of them).
  virtual void setScreenWorkHidden(bool hidden) { (void)hidden; }

  // Called before a model that may have been submitted is destroyed, so a
  // backend can drop what it keeps for it (GPU buffers keyed by address).
  virtual void releaseModel(const ModelData& model) { (void)model; }
};

// How a platform gets the renderer it draws with: whoever starts the run
// chooses it (the desktop game: the OpenGL one) and the platform calls this
// once its window's drawing context is current, with the largest frame the
// run will draw. Null, having said why in the log, when it cannot draw there.
using RendererMaker = std::function<std::unique_ptr<Renderer>(Size largestFrame)>;

}  // namespace engine
