#pragma once
// What a long run is watched for: every game minute one JSON line of the
// process's resident memory and heap in use, the running scene's node count,
// the textures held, the open files and the audio channels in use (now, and
// the most at any frame since the last sample). A leak shows as a figure that
// keeps rising from one sample to the next.

#include <string>

#include "engine/base/LineFile.h"

struct SoakSample {
  double seconds = 0;
  long residentKb = 0;
  long heapKb = 0;
  long nodes = 0;
  long textures = 0;
  long files = 0;
  long channels = 0;
  long channelsPeak = 0;
};

// The figures now, at the run's `seconds` (the peak is the channels now).
SoakSample takeSoakSample(double seconds);

class SoakSampler {
 public:
  SoakSampler() = default;
  ~SoakSampler() { close(); }
  SoakSampler(const SoakSampler&) = delete;
  SoakSampler& operator=(const SoakSampler&) = delete;

  // False, with problem(), when `path` cannot be written.
  bool open(const std::string& path);
  // Writes a sample on the first frame and on each game minute after it;
  // watches the channels at every frame.
  void beforeFrame(double seconds);
  // True when every sample reached the file (or none was asked for).
  bool close();
  std::string problem() const { return file_.problem(); }

 private:
  engine::LineFile file_;
  double nextAt_ = 0;
  long channelsPeak_ = 0;
};
