/*
 * Turns a file of frame times into a repeating virtual clock: read checks the lines and keeps
 * their wall times in seconds, and frameStart adds them up in turn as later frames are asked for.
 */
#include "engine/platform/sdl/FramePace.h"

#include <fstream>
#include <sstream>

namespace engine::sdl {

std::optional<FramePace> FramePace::read(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "--frame-pace: cannot read " + path;
    return std::nullopt;
  }
  std::vector<double> seconds;
  double total = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream fields(line);
    double main = 0;
    double wall = 0;
    std::string rest;
    if (!(fields >> main >> wall) || (fields >> rest) || !(main >= 0) || !(wall >= 0)) {
      error = "--frame-pace: line " + std::to_string(number) + " of " + path +
              " is not two milliseconds, MAIN WALL";
      return std::nullopt;
    }
    seconds.push_back(wall / 1000);
    total += wall;
  }
  // Refuses a file of blank lines too, so seconds_ is never empty and the modulo in frameStart
  // never divides by zero.
  if (!(total > 0)) {
    error = "--frame-pace: " + path + " holds no frame that took any time";
    return std::nullopt;
  }
  return FramePace(std::move(seconds));
}

// With lines of 10 and 30 ms, frames 0 to 3 start at 0, 0.010, 0.040 and 0.050.
double FramePace::frameStart(long long frame) {
  for (; frame_ < frame; ++frame_)
    start_ += seconds_[static_cast<std::size_t>(frame_) % seconds_.size()];
  return start_;
}

}  // namespace engine::sdl
