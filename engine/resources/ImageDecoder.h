#pragma once
// One worker thread that decodes pictures in the order they are handed in, so
// launch goes on while the atlas and the textures decode. One at a time: the
// decodes of a whole scene's textures at once would add up their buffers and
// raise the memory peak for nothing, with two cores to share.

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/Image.h"

namespace engine {

class ImageDecoder {
 public:
  static ImageDecoder& instance();
  // Decodes everything handed in before it stops.
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // The decoded picture, or nothing (logged, naming `name`) when the bytes are
  // not one.
  std::future<std::optional<Image>> decode(std::vector<unsigned char> bytes, std::string name);

 private:
  ImageDecoder() = default;
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<std::optional<Image>()>> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
