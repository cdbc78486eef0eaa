/*
 * Measures the process at one moment and writes the figures as one JSON line for each minute of
 * the run. beforeFrame() drives it: between samples it only raises the channel peak, and when a
 * sample is due it takes the figures, puts the peak in and prints them. Nothing is written while
 * the file is not open.
 */
#include "App/SoakSampler.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kEverySeconds = 60;

long countNodes(const engine::Node& node) {
  long count = 1;
  for (const auto& child : node.getChildren()) count += countNodes(*child);
  return count;
}

// The second number in statm is the resident size in pages: 1000 pages of 4096 bytes give 4000. A
// failed read gives -1, which cannot be mistaken for a size.
long residentKb() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1;
  long pages = 0;
  long resident = 0;
  const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
  std::fclose(statm);
  return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long openFiles() {
  std::error_code failure;
  long count = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", failure), end; !failure && it != end;
       it.increment(failure))
    ++count;
  // The listing's own descriptor is among them.
  return failure ? -1 : count - 1;
}

}  // namespace

SoakSample takeSoakSample(double seconds) {
  SoakSample sample;
  sample.seconds = seconds;
  sample.residentKb = residentKb();
  sample.heapKb = static_cast<long>(mallinfo2().uordblks / 1024);
  const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  sample.nodes = scene ? countNodes(*scene) : 0;
  sample.textures = static_cast<long>(engine::TextureCache::getInstance().getTextureCount());
  sample.files = openFiles();
  sample.channels = engine::audio().channelsInUse();
  sample.channelsPeak = sample.channels;
  return sample;
}

bool SoakSampler::open(const std::string& path) {
  nextAt_ = 0;
  channelsPeak_ = 0;
  return file_.open(path);
}

void SoakSampler::beforeFrame(double seconds) {
  if (!file_.isOpen()) return;
  if (seconds < nextAt_) {
    channelsPeak_ = std::max(channelsPeak_, static_cast<long>(engine::audio().channelsInUse()));
    return;
  }
  // Steps from the planned time, not from `seconds`, so late frames add no drift: a sample taken
  // at 60.2 leaves the next due at 120.
  nextAt_ += kEverySeconds;
  SoakSample s = takeSoakSample(seconds);
  s.channelsPeak = std::max(channelsPeak_, s.channels);
  // The next peak starts from the channels in use now, as those may play on past this frame.
  channelsPeak_ = s.channels;
  file_.print(
      "{\"seconds\":%.1f,\"residentKb\":%ld,\"heapKb\":%ld,\"nodes\":%ld,"
      "\"textures\":%ld,\"files\":%ld,\"channels\":%ld,\"channelsPeak\":%ld}\n",
      s.seconds, s.residentKb, s.heapKb, s.nodes, s.textures, s.files, s.channels, s.channelsPeak);
  file_.flush();
}

bool SoakSampler::close() {
  return !file_.isOpen() || file_.close();
}
