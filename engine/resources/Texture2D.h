#pragma once
// A picture the renderer can draw. Its size is known from the start; its
// pixels are what a renderer uploads.
//
// A texture made from pixels in memory keeps them. One read from a file (the
// texture cache's) gets its size from the file's header and its pixels from a
// decode on a worker thread (ImageDecoder), so start-up goes on while pictures decode;
// the first to ask for the pixels waits for them, or decodes them itself when the
// worker has not come to them yet. Once a renderer has its copy
// it releases them, and they are read from the file again if a renderer needs
// them anew (after the context was lost).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/resources/Image.h"
#include "engine/resources/ImageDecoder.h"

namespace engine {

// Whatever a renderer keeps for a texture on the GPU; it frees it in its destructor.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
};

class Texture2D : public Ref {
 public:
  // Pixels in memory, kept for the texture's life.
  Texture2D(std::string path, Image image);
  // The picture of `size` in the file at `path`, `pending` decoding it.
  Texture2D(std::string path, ImageSize size, PendingImage pending);

  // The full path the pixels came from ("" for a texture made from memory).
  const std::string& getPath() const { return path_; }
  // Waits for the decode, or reads the file again when the pixels were
  // released; an empty image (0 x 0) when the file is gone or broken.
  const Image& getImage() const;
  int getPixelsWide() const { return size_.width; }
  int getPixelsHigh() const { return size_.height; }
  Size getContentSize() const {
    return {static_cast<float>(size_.width), static_cast<float>(size_.height)};
  }

  // Whether every pixel of `rect` is fully opaque (see isOpaqueWithin in
  // Image.h), waiting for a decode in progress. An answer found from the pixels
  // is remembered, so it holds after they are let go; a rectangle first asked
  // about once they are gone answers false (the file is not read again for it).
  bool isOpaqueWithin(PixelRect rect) const;

  // A renderer has copied the pixels: a texture read from a file lets them go.
  void releasePixels();
  // Whether decoded pixels are in memory now (not while decoding, nor once released).
  bool holdsPixels() const;

  // Filled lazily by the renderer; empty until it first draws this texture and
  // again after the pixels change.
  GpuTexture* getGpuTexture() const { return gpuTexture_.get(); }
  void setGpuTexture(std::unique_ptr<GpuTexture> gpuTexture) {
    gpuTexture_ = std::move(gpuTexture);
  }

  // New pixels for the same texture object, so every sprite that shows it shows
  // the new picture; the GPU copy is dropped and made again on the next draw.
  // They are kept in memory from then on.
  void replaceImage(Image image);
  // Counts the replacements, so a renderer that built something else from the
  // pixels (the sky's cube map) can tell when to build it again without
  // touching the 2D texture's slot.
  std::uint64_t getImageVersion() const { return imageVersion_; }

 private:
  void adopt(std::optional<Image> image) const;

  struct OpacityAnswer {
    PixelRect rect;
    bool opaque;
  };

  std::string path_;
  mutable ImageSize size_;
  mutable Image image_;
  mutable PendingImage pending_;
  mutable bool released_ = false;
  bool fromFile_ = false;
  std::unique_ptr<GpuTexture> gpuTexture_;
  std::uint64_t imageVersion_ = 0;
  // A few rectangles at most: those of the sprites that cover a whole screen.
  mutable std::vector<OpacityAnswer> opacityAnswers_;
};

}  // namespace engine
