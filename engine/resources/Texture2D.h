#pragma once
// A picture the renderer can draw: the decoded pixels stay in memory so that a
// renderer can upload them whenever it needs to (again after a lost context).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/resources/Image.h"

namespace engine {

// Whatever a renderer keeps for a texture on the GPU; it frees it in its destructor.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
};

class Texture2D : public Ref {
 public:
  Texture2D(std::string path, Image image) : path_(std::move(path)), image_(std::move(image)) {}

  // The full path the pixels came from ("" for a texture made from memory).
  const std::string& getPath() const { return path_; }
  const Image& getImage() const { return image_; }
  int getPixelsWide() const { return image_.width; }
  int getPixelsHigh() const { return image_.height; }
  Size getContentSize() const {
    return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
  }

  // Filled lazily by the renderer; empty until it first draws this texture and
  // again after the pixels change.
  GpuTexture* getGpuTexture() const { return gpuTexture_.get(); }
  void setGpuTexture(std::unique_ptr<GpuTexture> gpuTexture) {
    gpuTexture_ = std::move(gpuTexture);
  }

  // New pixels for the same texture object, so every sprite that shows it shows
  // the new picture; the GPU copy is dropped and made again on the next draw.
  void replaceImage(Image image) {
    image_ = std::move(image);
    gpuTexture_.reset();
    ++imageVersion_;
  }
  // Counts the replacements, so a renderer that built something else from the
  // pixels (the sky's cube map) can tell when to build it again without
  // touching the 2D texture's slot.
  std::uint64_t getImageVersion() const { return imageVersion_; }

 private:
  std::string path_;
  Image image_;
  std::unique_ptr<GpuTexture> gpuTexture_;
  std::uint64_t imageVersion_ = 0;
};

}  // namespace engine
