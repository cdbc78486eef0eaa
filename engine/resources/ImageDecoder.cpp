#include "engine/resources/ImageDecoder.h"

#include <atomic>
#include <exception>
#include <future>

namespace engine {

// Whichever thread claims a job first decodes it: the worker in its turn, or
// the one that needs the picture sooner.
struct DecodeJob {
  ImageDecoder::Decode decode;
  std::vector<unsigned char> bytes;
  std::string name;
  int jpegShrink = 1;
  std::atomic<bool> claimed{false};
  std::promise<std::optional<Image>> decoded;
  std::future<std::optional<Image>> result = decoded.get_future();

  bool claim() { return !claimed.exchange(true); }
  std::optional<Image> run() {
    std::optional<Image> image = decode(bytes, name, jpegShrink);
    bytes = {};
    return image;
  }
};

std::optional<Image> PendingImage::get() {
  const std::shared_ptr<DecodeJob> job = std::move(job_);
  if (job->claim()) return job->run();
  return job->result.get();
}

void PendingImage::wait() {
  if (job_ && !job_->claim()) job_->result.wait();
  job_.reset();
}

ImageDecoder& ImageDecoder::instance() {
  static ImageDecoder decoder(decodeImage);
  return decoder;
}

ImageDecoder::ImageDecoder(Decode decode) : decode_(std::move(decode)) {}

PendingImage ImageDecoder::decode(std::vector<unsigned char> bytes, std::string name,
                                  int jpegShrink) {
  auto job = std::make_shared<DecodeJob>();
  job->decode = decode_;
  job->bytes = std::move(bytes);
  job->name = std::move(name);
  job->jpegShrink = jpegShrink;
  // A decode that throws (out of memory) hands the exception to whoever waits,
  // rather than leaving them waiting for ever.
  worker_.run([job] {
    if (!job->claim()) return;
    try {
      job->decoded.set_value(job->run());
    } catch (...) {
      job->decoded.set_exception(std::current_exception());
    }
  });
  return PendingImage(job);
}

}  // namespace engine
