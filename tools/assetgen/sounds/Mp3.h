#pragma once
// MP3 encoding with LAME. The stream starts with an Info frame that records the
// encoder delay and padding, so decoders give back exactly the samples encoded
// and a loop repeats without a gap.

#include <cstdint>
#include <optional>
#include <vector>

#include "sounds/Synth.h"

namespace assetgen::sounds {

// `interleaved` holds `channels` (1 or 2) channels at kRate; nothing on failure.
std::optional<std::vector<std::uint8_t>> encodeMp3(const Samples& interleaved, int channels,
                                                   int kbps);

}  // namespace assetgen::sounds
