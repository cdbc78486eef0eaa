/*
 * master() measures the whole buffer with gatedLoudness(), turns the distance to the target into a
 * single gain for all channels, and then bends in place whatever still rises above the knee.
 */
#include "sounds/Mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::sounds {

double gatedLoudness(const Samples& interleaved, int channels) {
  const std::size_t block = frames(0.05) * static_cast<std::size_t>(channels);
  std::vector<double> powers;
  for (std::size_t start = 0; start < interleaved.size(); start += block) {
    const std::size_t end = std::min(interleaved.size(), start + block);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i)
      sum += static_cast<double>(interleaved[i]) * interleaved[i];
    powers.push_back(sum / static_cast<double>(end - start));
  }
  if (powers.empty()) return -120.0;
  const double gate = *std::max_element(powers.begin(), powers.end()) * 0.01;  // -20 dB
  double sum = 0;
  int counted = 0;
  for (double power : powers)
    if (power >= gate) {
      sum += power;
      ++counted;
    }
  // The loudest block passes its own gate, so counted is at least 1. The 1e-12 floor makes digital
  // silence -120 dB, the same as an empty buffer, instead of log10(0).
  return 10.0 * std::log10(std::max(sum / counted, 1e-12));
}

void master(Samples& interleaved, int channels) {
  const double loudness = gatedLoudness(interleaved, channels);
  const auto gain = static_cast<float>(std::pow(10.0, (kTargetLoudness - loudness) / 20.0));
  constexpr float knee = 0.6f;
  for (float& sample : interleaved) {
    const float value = sample * gain;
    const float size = std::abs(value);
    if (size <= knee) {
      sample = value;
      continue;
    }
    // tanh has slope 1 at the knee, so the curve leaves the straight part without a corner and
    // flattens towards kCeiling: a size of 0.85 becomes 0.6 + 0.25 * tanh(1), about 0.79.
    const float bent = knee + (kCeiling - knee) * std::tanh((size - knee) / (kCeiling - knee));
    sample = std::copysign(bent, value);
  }
}

}  // namespace assetgen::sounds
