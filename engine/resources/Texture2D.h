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
//
// A large picture (the atlas) is instead kept as its file's bytes and decoded
// where it is uploaded, a band of rows at a time (streamPixels): decoded whole
// beside the driver's copy, it would double its memory while it is uploaded.
//
// A picture with blocks made from its file (BlockTexture) hands a renderer that
// samples them those instead (takeBlocks), read again from their file after a
// lost context; its PNG is decoded only for a renderer that cannot.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/Image.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/OpacityMask.h"
#include "engine/resources/TextureForm.h"

namespace engine {

// The size of the bands a picture decoded as it uploads comes in: no more of it
// than this is in memory beside the driver's copy.
constexpr std::size_t kStreamBandBytes = std::size_t{512} << 10;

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
  // The picture of `size` in the file at `path`, whose bytes are `encoded`:
  // decoded only when asked for.
  Texture2D(std::string path, ImageSize size, std::vector<unsigned char> encoded);
  // The picture of `size` in the PNG at `path`, with `blocks` of the same size
  // made from it and kept in the file at `blockPath`.
  Texture2D(std::string path, ImageSize size, BlockTexture blocks, std::string blockPath);

  // The full path the pixels came from ("" for a texture made from memory).
  const std::string& getPath() const { return path_; }
  // Waits for the decode, or decodes the file's bytes (reading the file again
  // when they were let go) and keeps the pixels; an empty image (0 x 0) when the
  // file is gone or broken.
  const Image& getImage() const;
  // Hands `sink` the pixels top to bottom: the ones in memory as one band, or,
  // when there are none, bands of at most `bandBytes` decoded from the file's
  // bytes and not kept. False when there is no picture (the file gone or
  // broken), though bands may have been handed on before the fault was found.
  bool streamPixels(std::size_t bandBytes, const ImageBandSink& sink) const;
  // The format of the texture's blocks, if it has any.
  std::optional<BlockFormat> blockFormat() const {
    return blockFile_ ? std::optional(blockFile_->format) : std::nullopt;
  }
  // The blocks, kept ones or read again from their file (which must still
  // hold the same picture's); nothing (with a log line, and the texture keeps
  // no blocks from then on) when they cannot be had. The texture's opacity is
  // learnt from them.
  std::optional<BlockTexture> takeBlocks() const;
  int getPixelsWide() const { return size_.width; }
  int getPixelsHigh() const { return size_.height; }
  Size getContentSize() const {
    return {static_cast<float>(size_.width), static_cast<float>(size_.height)};
  }

  // Whether every pixel of `rect` is fully opaque (see isOpaqueWithin in
  // Image.h), waiting for a decode in progress. An answer found from the pixels
  // is remembered, so it holds after they are let go. A picture decoded where it
  // is uploaded keeps an opacity mask from its decode (made by a pass over its
  // bands if it is asked before any upload), as does one from a file whose
  // pixels a renderer took whole; either answers any rectangle after. Other
  // pixels let go (taken by getImage) answer false for a rectangle first asked
  // about then: the file is not read again for it.
  bool isOpaqueWithin(PixelRect rect) const;

  // A renderer has copied the pixels: a texture read from a file lets them go.
  void releasePixels();
  // Whether decoded pixels are in memory now (not while decoding, nor once released).
  bool holdsPixels() const;

  // The form a renderer keeps the pixels in when it uploads them (not the
  // blocks, which go as they are): Rgba8 unless the texture cache was told
  // another for the picture's file.
  TextureForm getPixelForm() const { return pixelForm_; }
  void setPixelForm(TextureForm form) { pixelForm_ = form; }
  // How many times smaller a JPEG's pixels are decoded than the file holds
  // them (decodeImage), whenever they are decoded again; its size is the
  // decoded one.
  int getJpegShrink() const { return jpegShrink_; }
  void setJpegShrink(int shrink) { jpegShrink_ = shrink; }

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
  // Counts the replacements of every texture, so a picture kept from an earlier
  // frame can tell that one of the textures it shows may have changed.
  static std::uint64_t replacementsOfAny();

 private:
  void adopt(std::optional<Image> image) const;

  struct OpacityAnswer {
    PixelRect rect;
    bool opaque;
  };

  // encoded_, or the file read into `read`; empty when it cannot be read.
  std::span<const unsigned char> encodedBytes(
      std::optional<std::vector<unsigned char>>& read) const;
  void learnBlockOpacity(const BlockTexture& blocks) const;
  void adoptPixelOpacity(OpacityMask mask) const;
  // Adds `band` to `mask`, made for the band's picture size if there is none.
  static void learnOpacity(std::optional<OpacityMask>& mask, const ImageBand& band);
  // Hands `sink` the bands decoded from encoded_ or the file, and keeps the
  // picture's opacity mask; false when there is no picture.
  bool decodeBands(std::size_t bandBytes, const ImageBandSink& sink) const;

  std::string path_;
  mutable ImageSize size_;
  mutable Image image_;
  mutable PendingImage pending_;
  // The file's bytes, until a renderer has the pixels or they are kept whole.
  mutable std::vector<unsigned char> encoded_;
  // No pixels in memory: they come from encoded_ or the file when asked for.
  mutable bool released_ = false;
  bool fromFile_ = false;
  std::unique_ptr<GpuTexture> gpuTexture_;
  TextureForm pixelForm_ = TextureForm::Rgba8;
  int jpegShrink_ = 1;
  std::uint64_t imageVersion_ = 0;
  // A few rectangles at most: those of the sprites that cover a whole screen.
  mutable std::vector<OpacityAnswer> opacityAnswers_;
  // Of the last streamed decode, or of the blocks (and then learnt again if
  // the pixels are drawn after all).
  mutable std::optional<OpacityMask> opacity_;
  mutable bool opacityFromBlocks_ = false;
  // Blocks until a renderer takes them; where they are read again from.
  mutable std::optional<BlockTexture> blocks_;
  // Where the blocks are read again from, and what they must be; none once
  // they could not be had.
  struct BlockFile {
    std::string path;
    BlockFormat format;
    SourceStamp source;
  };
  mutable std::optional<BlockFile> blockFile_;
};

}  // namespace engine
