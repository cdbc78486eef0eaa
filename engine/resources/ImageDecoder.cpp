#include "engine/resources/ImageDecoder.h"

namespace engine {

ImageDecoder& ImageDecoder::instance() {
  static ImageDecoder decoder;
  return decoder;
}

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

std::future<std::optional<Image>> ImageDecoder::decode(std::vector<unsigned char> bytes,
                                                       std::string name) {
  std::packaged_task<std::optional<Image>()> task(
      [bytes = std::move(bytes), name = std::move(name)] { return decodeImage(bytes, name); });
  std::future<std::optional<Image>> result = task.get_future();
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
  return result;
}

void ImageDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, and nothing left undone
    std::packaged_task<std::optional<Image>()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace engine
