#pragma once
// Levels: every sound is brought to one loudness and kept below full scale.

#include "sounds/Synth.h"

namespace assetgen::sounds {

// Loudness in dBFS: the RMS over the 50 ms blocks that are no more than 20 dB
// below the loudest block, so a short effect is measured where it sounds, not
// averaged with its silence. `channels` interleaved channels.
double gatedLoudness(const Samples& interleaved, int channels);

inline constexpr double kTargetLoudness = -16.0;  // dBFS
inline constexpr float kCeiling = 0.85f;          // about -1.4 dBFS, room for the encoder

// Scales to the target loudness, then bends peaks softly under the ceiling.
void master(Samples& interleaved, int channels);

}  // namespace assetgen::sounds
