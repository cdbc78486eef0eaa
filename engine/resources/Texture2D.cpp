#include "engine/resources/Texture2D.h"

#include <span>

#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// The opacity pass keeps no more of the picture than this at a time.
constexpr std::size_t kScanBandBytes = std::size_t{512} << 10;

}  // namespace

Texture2D::Texture2D(std::string path, Image image)
    : path_(std::move(path)), size_{image.width, image.height}, image_(std::move(image)) {}

Texture2D::Texture2D(std::string path, ImageSize size, PendingImage pending)
    : path_(std::move(path)), size_(size), pending_(std::move(pending)), fromFile_(true) {}

Texture2D::Texture2D(std::string path, ImageSize size, std::vector<unsigned char> encoded)
    : path_(std::move(path)),
      size_(size),
      encoded_(std::move(encoded)),
      released_(true),
      fromFile_(true) {}

std::span<const unsigned char> Texture2D::encodedBytes(
    std::optional<std::vector<unsigned char>>& read) const {
  if (!encoded_.empty()) return encoded_;
  read = FileUtils::getInstance().getDataFromFile(path_);
  return read ? std::span<const unsigned char>(*read) : std::span<const unsigned char>();
}

bool Texture2D::decodeBands(std::size_t bandBytes, const ImageBandSink& sink) const {
  std::optional<std::vector<unsigned char>> read;
  const std::span<const unsigned char> bytes = encodedBytes(read);
  if (bytes.empty()) return false;
  std::optional<OpacityMask> mask;
  const bool decoded = decodeImageBands(bytes, path_, bandBytes, [&](const ImageBand& band) {
    if (!mask) mask.emplace(band.width, band.height);
    mask->add(band);
    sink(band);
  });
  if (!decoded || !mask) return false;
  opacity_ = std::move(mask);
  return true;
}

const Image& Texture2D::getImage() const {
  if (pending_.valid()) {
    adopt(pending_.get());
  } else if (released_) {
    std::optional<std::vector<unsigned char>> read;
    const std::span<const unsigned char> bytes = encodedBytes(read);
    adopt(bytes.empty() ? std::nullopt : decodeImage(bytes, path_));
    std::vector<unsigned char>().swap(encoded_);
  }
  return image_;
}

bool Texture2D::streamPixels(std::size_t bandBytes, const ImageBandSink& sink) const {
  if (pending_.valid()) adopt(pending_.get());
  if (released_) return decodeBands(bandBytes, sink);
  if (image_.width <= 0 || image_.height <= 0 ||
      image_.pixels.size() != static_cast<std::size_t>(image_.width) * image_.height * 4)
    return false;
  sink({image_.width, image_.height, 0, image_.height, image_.pixels.data()});
  return true;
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
  // A picture decoded where it is uploaded learns its opacity from a pass over
  // its bands when no upload has come first.
  // A broken one is not tried again at every question.
  if (released_ && !opacity_ && !encoded_.empty() &&
      !decodeBands(kScanBandBytes, [](const ImageBand&) {}))
    std::vector<unsigned char>().swap(encoded_);
  bool opaque = false;
  if (!released_)
    opaque = engine::isOpaqueWithin(image_, rect);
  else if (opacity_)
    opaque = opacity_->opaqueWithin(rect);
  else
    return false;
  opacityAnswers_.push_back({rect, opaque});
  return opaque;
}

void Texture2D::releasePixels() {
  if (!fromFile_ || pending_.valid()) return;
  image_ = Image{};
  std::vector<unsigned char>().swap(encoded_);
  released_ = true;
}

bool Texture2D::holdsPixels() const {
  return !pending_.valid() && !released_ && !image_.pixels.empty();
}

void Texture2D::replaceImage(Image image) {
  if (pending_.valid()) pending_.wait();
  pending_ = {};
  std::vector<unsigned char>().swap(encoded_);
  fromFile_ = false;
  released_ = false;
  size_ = {image.width, image.height};
  image_ = std::move(image);
  gpuTexture_.reset();
  opacityAnswers_.clear();
  opacity_.reset();
  ++imageVersion_;
}

}  // namespace engine
