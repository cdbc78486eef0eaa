#pragma once
// Encodes and writes screen captures on a thread of its own, so that the frame
// that captures pays only for reading the pixels back: a PNG of a large screen
// takes several frames' time to encode. Each capture's callback is posted to
// MainThreadQueue once its file is written or has failed.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "engine/render/Renderer.h"

namespace engine::gl {

class CaptureWriter {
 public:
  // A frame's pixels as glReadPixels gives them (bottom row first), shared by
  // the captures of that frame. Whoever lent them keeps them readable until it
  // holds the last reference: a job lets go of its own once its file is
  // written, before it counts as done.
  using Pixels = std::shared_ptr<const std::span<const std::uint8_t>>;

  struct Job {
    std::string path;
    int width = 0;
    int height = 0;
    Pixels rgbaBottomFirst;
    CaptureCallback done;
  };

  CaptureWriter() = default;
  // Writes what is still queued, then stops the thread.
  ~CaptureWriter();
  CaptureWriter(const CaptureWriter&) = delete;
  CaptureWriter& operator=(const CaptureWriter&) = delete;

  // Queues `job`; the thread starts with the first one.
  void submit(Job job);
  // Returns once every job submitted so far is written and its callback posted.
  void waitUntilIdle();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::gl
