#pragma once
// Notes and drum hits rendered into a stereo loop. The loop wraps: whatever
// rings past its end is added at its start, so the tune repeats without a seam.

#include <cstddef>

#include "sounds/Synth.h"

namespace assetgen::sounds {

class Loop {
 public:
  explicit Loop(std::size_t length) : left_(length, 0.0f), right_(length, 0.0f) {}
  std::size_t size() const { return left_.size(); }
  // Adds a sample at `frame` (wrapped into the loop), panned -1 (left) .. 1 (right).
  void add(std::size_t frame, float value, float pan) {
    const std::size_t i = frame % left_.size();
    left_[i] += value * (1.0f - pan) * 0.5f;
    right_[i] += value * (1.0f + pan) * 0.5f;
  }
  Samples& left() { return left_; }
  Samples& right() { return right_; }

 private:
  Samples left_, right_;
};

enum class Instrument { Lead, Brass, Flute, Chip, Pluck, Bell, Bass, Pad };

struct Note {
  double start;   // seconds into the loop
  double length;  // seconds held
  float midi;
  float velocity = 1.0f;
  float pan = 0.0f;
};

void playNote(Loop& loop, Instrument instrument, const Note& note);

enum class Drum { Kick, Snare, Hat, OpenHat, Clap, Rim };
void playDrum(Loop& loop, Drum drum, double start, float velocity, std::uint32_t seed);

// A feedback echo of the loop onto itself, settled so its tail wraps as well.
void echo(Loop& loop, double delaySeconds, float feedback, float mix);

}  // namespace assetgen::sounds
