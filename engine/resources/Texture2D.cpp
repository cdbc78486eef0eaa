#include "engine/resources/Texture2D.h"

#include <atomic>
#include <span>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// The few rectangles asked about are those of full-screen sprites; a window
// resized again and again must not make the list grow without end.
constexpr std::size_t kMaxOpacityAnswers = 8;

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

Texture2D::Texture2D(std::string path, ImageSize size, BlockTexture blocks, std::string blockPath)
    : path_(std::move(path)),
      size_(size),
      released_(true),
      fromFile_(true),
      blockFile_(BlockFile{std::move(blockPath), blocks.format, blocks.source}) {
  blocks_ = std::move(blocks);
}

std::optional<BlockTexture> Texture2D::takeBlocks() const {
  if (!blockFile_) return std::nullopt;
  std::optional<BlockTexture> blocks = std::move(blocks_);
  blocks_.reset();
  if (!blocks) {
    const auto bytes = FileUtils::getInstance().getDataFromFile(blockFile_->path);
    if (bytes) blocks = decodeBlockTexture(*bytes, blockFile_->path);
    if (blocks && (blocks->width != size_.width || blocks->height != size_.height ||
                   blocks->format != blockFile_->format || blocks->source != blockFile_->source)) {
      logWarning("Texture2D: %s no longer holds the blocks of %s", blockFile_->path.c_str(),
                 path_.c_str());
      blocks.reset();
    }
  }
  if (!blocks) {
    blockFile_.reset();
    return std::nullopt;
  }
  if (!opacity_) learnBlockOpacity(*blocks);
  return blocks;
}

void Texture2D::learnBlockOpacity(const BlockTexture& blocks) const {
  opacity_ = opacityOf(blocks);
  opacityFromBlocks_ = true;
}

void Texture2D::adoptPixelOpacity(OpacityMask mask) const {
  // A nearly opaque texel the blocks had made opaque is not, in the pixels.
  if (opacityFromBlocks_) opacityAnswers_.clear();
  opacity_ = std::move(mask);
  opacityFromBlocks_ = false;
}

std::span<const unsigned char> Texture2D::encodedBytes(
    std::optional<std::vector<unsigned char>>& read) const {
  if (!encoded_.empty()) return encoded_;
  read = FileUtils::getInstance().getDataFromFile(path_);
  return read ? std::span<const unsigned char>(*read) : std::span<const unsigned char>();
}

void Texture2D::learnOpacity(std::optional<OpacityMask>& mask, const ImageBand& band) {
  if (!mask) mask.emplace(band.width, band.height);
  mask->add(band);
}

bool Texture2D::decodeBands(std::size_t bandBytes, const ImageBandSink& sink) const {
  std::optional<std::vector<unsigned char>> read;
  const std::span<const unsigned char> bytes = encodedBytes(read);
  if (bytes.empty()) return false;
  // Learnt once: a second pass (the sky's) finds the same opacity. Pixels
  // drawn in place of blocks bring their own.
  const bool learn = !opacity_ || opacityFromBlocks_;
  std::optional<OpacityMask> mask;
  const bool decoded = decodeImageBands(
      bytes, path_, bandBytes,
      [&](const ImageBand& band) {
        if (learn) learnOpacity(mask, band);
        sink(band);
      },
      jpegShrink_);
  if (!decoded) return false;
  if (learn && mask) adoptPixelOpacity(std::move(*mask));
  return true;
}

const Image& Texture2D::getImage() const {
  if (pending_.valid()) {
    adopt(pending_.get());
  } else if (released_) {
    std::optional<std::vector<unsigned char>> read;
    const std::span<const unsigned char> bytes = encodedBytes(read);
    adopt(bytes.empty() ? std::nullopt : decodeImage(bytes, path_, jpegShrink_));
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
  const ImageBand whole = wholeBand(image_);
  // Pixels from a file go once they are uploaded: their opacity stays known.
  if (fromFile_ && (!opacity_ || opacityFromBlocks_)) {
    OpacityMask mask(whole.width, whole.height);
    mask.add(whole);
    adoptPixelOpacity(std::move(mask));
  }
  sink(whole);
  return true;
}

void Texture2D::adopt(std::optional<Image> image) const {
  // Cleared even when the read failed, so a missing file is not read again on each call.
  released_ = false;
  image_ = image ? std::move(*image) : Image{};
  // The file may have changed since its header was read.
  if (image_.width > 0) size_ = {image_.width, image_.height};
}

bool Texture2D::isOpaqueWithin(PixelRect rect) const {
  for (const OpacityAnswer& answer : opacityAnswers_)
    if (answer.rect == rect) return answer.opaque;
  if (pending_.valid()) adopt(pending_.get());
  if (blocks_ && !opacity_) learnBlockOpacity(*blocks_);
  // A picture decoded where it is uploaded and asked before any upload learns
  // its opacity from a pass over its bands; one that fails the pass lets its
  // bytes go, so it is not decoded again at every question.
  if (released_ && !opacity_ && !encoded_.empty() &&
      !decodeBands(kStreamBandBytes, [](const ImageBand&) {}))
    std::vector<unsigned char>().swap(encoded_);
  bool opaque = false;
  if (!released_)
    opaque = engine::isOpaqueWithin(image_, rect);
  else if (opacity_)
    opaque = opacity_->opaqueWithin(rect);
  else
    return false;
  if (opacityAnswers_.size() == kMaxOpacityAnswers) opacityAnswers_.erase(opacityAnswers_.begin());
  opacityAnswers_.push_back({rect, opaque});
  return opaque;
}

void Texture2D::releasePixels() {
  if (!fromFile_ || pending_.valid()) return;
  image_ = Image{};
  std::vector<unsigned char>().swap(encoded_);
  blocks_.reset();
  released_ = true;
}

bool Texture2D::holdsPixels() const {
  return !pending_.valid() && !released_ && !image_.pixels.empty();
}

namespace {
std::atomic<std::uint64_t> replacements{0};
}  // namespace

std::uint64_t Texture2D::replacementsOfAny() {
  return replacements.load(std::memory_order_relaxed);
}

void Texture2D::replaceImage(Image image) {
  if (pending_.valid()) pending_.wait();
  pending_ = {};
  std::vector<unsigned char>().swap(encoded_);
  blocks_.reset();
  blockFile_.reset();
  fromFile_ = false;
  released_ = false;
  size_ = {image.width, image.height};
  image_ = std::move(image);
  gpuTexture_.reset();
  opacityAnswers_.clear();
  opacity_.reset();
  opacityFromBlocks_ = false;
  ++imageVersion_;
  replacements.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
