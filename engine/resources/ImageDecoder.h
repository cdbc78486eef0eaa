#pragma once
// One worker thread that decodes pictures in the order they are handed in, so
// launch goes on while the atlas and the textures decode. One at a time: the
// decodes of a whole scene's textures at once would add up their buffers and
// raise the memory peak for nothing, with two cores to share.

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WorkerThread.h"
#include "engine/resources/Image.h"

namespace engine {

class ImageDecoder {
 public:
  static ImageDecoder& instance();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // The decoded picture, or nothing (logged, naming `name`) when the bytes are
  // not one.
  std::future<std::optional<Image>> decode(std::vector<unsigned char> bytes, std::string name);

 private:
  ImageDecoder() = default;

  // Decodes everything handed in before it stops.
  WorkerThread worker_;
};

}  // namespace engine
