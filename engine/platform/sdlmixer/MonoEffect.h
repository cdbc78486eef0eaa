#pragma once
// Effects whose two sides are the same all through (every mono file, which the
// mixer widens to its stereo output as it decodes) are kept as one side, half
// the memory, and widened again as they play: a channel effect writes each
// sample to both sides of the stream, so what is heard is what the stereo
// copy would give, sample for sample.
//
// The mixer reads a chunk's bytes as stereo frames, so a one-sided effect's
// chunk (its own samples, two bytes a frame) is half as long as the effect:
// played twice over it takes the effect's time, and looped it never ends. Its
// bytes are never heard; the widening writes over them before they are mixed.
// Only for a mixer of 16-bit stereo output.

#include <cstdint>

struct Mix_Chunk;

namespace engine {

struct Effect {
  Mix_Chunk* chunk = nullptr;
  std::uint32_t monoFrames = 0;  // 0: the chunk is stereo and played as it is
  bool mono() const { return monoFrames > 0; }
};

// The effect in the file at `path`, one-sided when `narrow` and its sides are
// the same; null (the mixer's error set) when it does not load.
Effect* loadEffect(const char* path, bool narrow);
void freeEffect(Effect* effect);

// A channel's widening: where the one-sided effect playing on it has got to.
struct Widening {
  const std::int16_t* samples = nullptr;
  std::uint32_t frames = 0;
  std::uint32_t position = 0;
  bool loop = false;
};

// The mixer's channel effect (Mix_EffectFunc_t); `data` is the channel's Widening.
void widen(int channel, void* stream, int length, void* data);

}  // namespace engine
