#include "engine/resources/Texture2D.h"

namespace engine {

Texture2D::Texture2D(std::string path, Image image)
    : path_(std::move(path)), size_{image.width, image.height}, image_(std::move(image)) {}

Texture2D::Texture2D(std::string path, ImageSize size, PendingImage pending)
    : path_(std::move(path)), size_(size), pending_(std::move(pending)), fromFile_(true) {}

const Image& Texture2D::getImage() const {
  if (pending_.valid()) {
    adopt(pending_.get());
  } else if (released_) {
    adopt(loadImage(path_));
  }
  return image_;
}

void Texture2D::adopt(std::optional<Image> image) const {
  released_ = false;
  image_ = image ? std::move(*image) : Image{};
  // The file may have changed since its header was read.
  if (image_.width > 0) size_ = {image_.width, image_.height};
}

bool Texture2D::isOpaqueWithin(PixelRect rect) const {
  for (const OpacityAnswer& answer : opacityAnswers_)
    if (answer.rect == rect) return answer.opaque;
  if (pending_.valid()) adopt(pending_.get());
  if (released_) return false;
  const bool opaque = engine::isOpaqueWithin(image_, rect);
  opacityAnswers_.push_back({rect, opaque});
  return opaque;
}

void Texture2D::releasePixels() {
  if (!fromFile_ || pending_.valid() || released_) return;
  image_ = Image{};
  released_ = true;
}

bool Texture2D::holdsPixels() const {
  return !pending_.valid() && !released_ && !image_.pixels.empty();
}

void Texture2D::replaceImage(Image image) {
  if (pending_.valid()) pending_.wait();
  pending_ = {};
  fromFile_ = false;
  released_ = false;
  size_ = {image.width, image.height};
  image_ = std::move(image);
  gpuTexture_.reset();
  opacityAnswers_.clear();
  ++imageVersion_;
}

}  // namespace engine
