#pragma once
// One worker thread that decodes pictures in the order they are handed in, so
// launch goes on while the atlas and the textures decode. A picture needed
// before its turn has come is decoded by the thread that needs it, there and
// then, rather than after everything queued ahead of it. Otherwise one at a
// time: the decodes of a whole scene's textures at once would add up their
// buffers and raise the memory peak for nothing, with two cores to share.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WorkerThread.h"
#include "engine/resources/Image.h"

namespace engine {

struct DecodeJob;

// A picture on its way from its file's bytes.
class PendingImage {
 public:
  PendingImage() = default;
  bool valid() const { return job_ != nullptr; }
  // The picture, or nothing when the bytes are not one; once (valid() is false
  // after). Decodes it on this thread when the worker has not begun it, else
  // waits for the worker.
  std::optional<Image> get();
  // Returns once no decode of it runs: one not begun never will. The picture
  // is let go (valid() is false after).
  void wait();

 private:
  friend class ImageDecoder;
  explicit PendingImage(std::shared_ptr<DecodeJob> job) : job_(std::move(job)) {}

  std::shared_ptr<DecodeJob> job_;
};

class ImageDecoder {
 public:
  // The bytes, the name for the log, the JPEG shrink (decodeImage).
  using Decode = std::function<std::optional<Image>(const std::vector<unsigned char>&,
                                                    const std::string&, int)>;

  static ImageDecoder& instance();
  // The process's decoder uses decodeImage; a test may give its own.
  explicit ImageDecoder(Decode decode);
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // The decoded picture, or nothing (logged, naming `name`) when the bytes are
  // not one; a JPEG 1/`jpegShrink` of its size.
  PendingImage decode(std::vector<unsigned char> bytes, std::string name, int jpegShrink = 1);

 private:
  Decode decode_;
  // Decodes everything handed in before it stops.
  WorkerThread worker_;
};

}  // namespace engine
