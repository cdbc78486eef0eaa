#include "sounds/Synth.h"

#include <algorithm>

namespace assetgen::sounds {

namespace {

// Smooths the step of a waveform that jumps at phase 0 (t: phase 0..1, dt: step).
float blep(float t, float dt) {
  // Just after the jump the correction is near -1, just before it near +1. Subtracted from the
  // saw, both sides meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Oscillator::next(float hz, Wave wave, float pulseWidth) {
  const float dt = std::min(hz / static_cast<float>(kRate), 0.5f);
  const float t = phase_;
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * t);
    case Wave::Triangle:
      return 1.0f - 4.0f * std::abs(t - 0.5f);
    case Wave::Saw:
      return 2.0f * t - 1.0f - blep(t, dt);
    case Wave::Square: {
      float shifted = t + 1.0f - pulseWidth;
      if (shifted >= 1.0f) shifted -= 1.0f;
      // A pulse narrower or wider than half sits off centre by its duty's
      // imbalance; taken out here, it neither wastes headroom nor clicks
      // where the sound starts and stops.
      const float offset = 2.0f * pulseWidth - 1.0f;
      return (t < pulseWidth ? 1.0f : -1.0f) - offset + blep(t, dt) - blep(shifted, dt);
    }
  }
  return 0.0f;
}

Filter::Out Filter::next(float input, float cutoff, float resonance) {
  // Two passes of the Chamberlin filter keep it stable up to a quarter of the rate.
  const float f = 2.0f * std::sin(std::numbers::pi_v<float> *
                                  std::clamp(cutoff, 20.0f, kRate / 4.0f) / (2.0f * kRate));
  const float damping = 2.0f * (1.0f - std::clamp(resonance, 0.0f, 0.95f));
  float high = 0;
  for (int pass = 0; pass < 2; ++pass) {
    high = input - low_ - damping * band_;
    band_ += f * high;
    low_ += f * band_;
  }
  return {low_, band_, high};
}

float adsr(float t, float length, float attack, float decayTime, float sustain, float release) {
  if (t < 0 || t > length) return 0.0f;
  // There is no separate hold: the level keeps approaching sustain until the release scales it
  // down. A zero attack or release skips its division.
  float level = t < attack ? t / attack : sustain + (1.0f - sustain) * decay(t - attack, decayTime);
  const float untilEnd = length - t;
  if (untilEnd < release) level *= untilEnd / release;
  return level;
}

void removeOffset(Samples& samples) {
  constexpr float kPole = 1.0f - kTau * 20.0f / static_cast<float>(kRate);
  float previousIn = 0, previousOut = 0;
  for (float& sample : samples) {
    const float out = sample - previousIn + kPole * previousOut;
    previousIn = sample;
    previousOut = out;
    sample = out;
  }
}

void fadeEdges(Samples& samples, double fadeIn, double fadeOut) {
  const std::size_t in = std::min(frames(fadeIn), samples.size());
  const std::size_t out = std::min(frames(fadeOut), samples.size());
  // A zero-length fade skips the loop, and with it the division by zero.
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i)
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace assetgen::sounds
