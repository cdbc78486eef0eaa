#pragma once
// The building blocks of every generated sound: oscillators, envelopes, a
// seeded noise source and simple filters, all per sample at one rate.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assetgen::sounds {

inline constexpr int kRate = 44100;
inline constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

// Frames for a length in seconds.
inline std::size_t frames(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * kRate));
}

inline float midiHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// White noise in -1..1 from a seed: the same seed gives the same sound.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // A whole number 0..n-1.
  int pick(int n) { return static_cast<int>((next() * 0.5f + 0.5f) * static_cast<float>(n)) % n; }

 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A band-limited oscillator (polyBLEP edges on the saw and the square).
class Oscillator {
 public:
  explicit Oscillator(float phase = 0) : phase_(phase) {}
  float next(float hz, Wave wave, float pulseWidth = 0.5f);

 private:
  float phase_;
};

// A state-variable filter; `cutoff` in Hz, `resonance` 0..1.
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  Out next(float input, float cutoff, float resonance = 0.2f);
  float lowpass(float input, float cutoff, float resonance = 0.2f) {
    return next(input, cutoff, resonance).low;
  }
  float highpass(float input, float cutoff, float resonance = 0.2f) {
    return next(input, cutoff, resonance).high;
  }
  float bandpass(float input, float cutoff, float resonance = 0.5f) {
    return next(input, cutoff, resonance).band;
  }

 private:
  float low_ = 0, band_ = 0;
};

// Attack, decay to `sustain`, hold, release over the last `release` seconds of
// `length`; 0 outside 0..length.
float adsr(float t, float length, float attack, float decay, float sustain, float release);

// exp(-t / tau), 0 before 0.
inline float decay(float t, float tau) {
  return t < 0 ? 0.0f : std::exp(-t / tau);
}

// A one-pole high-pass at about 20 Hz: takes out what sits off centre (an
// unbalanced waveform, a bent sum of tones) and leaves everything heard.
void removeOffset(Samples& samples);

// Linear ramps at both ends, so a sound starts and stops on silence.
void fadeEdges(Samples& samples, double fadeIn, double fadeOut);

}  // namespace assetgen::sounds
