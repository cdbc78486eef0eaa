#pragma once
// Compares a rendered picture with a reference within a tolerance, the way the
// render tests and `imgdiff` judge them: a pixel differs when one of its colour
// channels is off by more than `channelTolerance`; the pictures match when no
// more than `maxDifferingFraction` of the pixels differ. Software rasterisers
// round edges a little differently from run to run of a driver, hence both.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imgdiff {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

struct Tolerance {
  int channelTolerance = 8;
  double maxDifferingFraction = 0.002;
};

struct Comparison {
  bool sameSize = false;
  std::size_t differingPixels = 0;
  int largestChannelDifference = 0;
  bool matches = false;
  Picture diff;  // reference dimmed to grey, differing pixels in red
};

Comparison compare(const Picture& actual, const Picture& reference, const Tolerance& tolerance);

// PNG or JPEG; nothing when the file cannot be read or decoded.
std::optional<Picture> loadPicture(const std::string& path);
bool savePng(const std::string& path, const Picture& picture);

}  // namespace imgdiff
