#include "engine/platform/gl/CaptureWriter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/gl/ImageFile.h"

namespace engine::gl {
namespace {

// Below the drawing, not at the bottom: a headless run, far ahead of real
// time, waits on the capture that a result screen waits on, and a machine
// busy with other work would leave the lowest priority little of a core.
constexpr int kNiceness = 10;

}  // namespace

CaptureWriter::~CaptureWriter() {
  {
    // Set under the mutex so the worker cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void CaptureWriter::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void CaptureWriter::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  // A job being written has already left the queue, so an empty queue alone does not mean idle.
  idle_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void CaptureWriter::run() {
  // Encoding is not urgent: the frames drawn meanwhile (by a software renderer,
  // on the same cores) come first.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNiceness);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    writing_ = true;
    lock.unlock();
    const bool written =
        job.rgbaBottomFirst && writeImageFile(job.path, job.width, job.height, *job.rgbaBottomFirst,
                                              RowOrder::BottomFirst);
    job.rgbaBottomFirst.reset();
    MainThreadQueue::instance().post(
        [done = std::move(job.done), written, path = std::move(job.path)] {
          if (done) done(written, path);
        });
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
}

}  // namespace engine::gl
