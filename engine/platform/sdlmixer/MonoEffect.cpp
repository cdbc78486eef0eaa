/*
 * Folds sound effects whose two sides match into one side, and doubles that side again during
 * playback. loadEffect decodes the file, compares the sides and swaps in the shorter chunk. widen
 * then reads those samples through a Widening, whose position carries over from one call to the
 * next.
 */
#include "engine/platform/sdlmixer/MonoEffect.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

bool sidesMatch(const Mix_Chunk& chunk) {
  const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
  const std::uint32_t frames = chunk.alen / 4;
  for (std::uint32_t i = 0; i < frames; ++i)
    if (samples[2 * i] != samples[2 * i + 1]) return false;
  // An empty chunk does not match: its monoFrames would be 0, which marks stereo.
  return frames > 0 && chunk.alen % 4 == 0;
}

// The left side of `stereo` as a chunk of its own, padded to whole stereo
// frames; null when out of memory.
Mix_Chunk* leftSide(const Mix_Chunk& stereo, std::uint32_t frames) {
  // Five frames become six samples, 12 bytes, so the chunk holds three whole 4-byte stereo frames.
  const std::uint32_t padded = frames + (frames & 1u);
  auto* samples = static_cast<Sint16*>(SDL_malloc(padded * sizeof(Sint16)));
  if (!samples) return nullptr;
  const auto* source = reinterpret_cast<const Sint16*>(stereo.abuf);
  for (std::uint32_t i = 0; i < frames; ++i) samples[i] = source[2 * i];
  if (padded > frames) samples[frames] = 0;
  // The mixer keeps this pointer without copying, so the samples must live as long as the chunk.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples),
                                       static_cast<Uint32>(padded * sizeof(Sint16)));
  if (!chunk) {
    SDL_free(samples);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  return chunk;
}

}  // namespace

Effect* loadEffect(const char* path, bool narrow) {
  Mix_Chunk* loaded = Mix_LoadWAV(path);
  if (!loaded) return nullptr;
  auto* effect = new Effect{loaded};
  if (!narrow || !sidesMatch(*loaded)) return effect;
  const std::uint32_t frames = loaded->alen / 4;
  if (Mix_Chunk* oneSide = leftSide(*loaded, frames)) {
    // Freed only once the copy exists; without one, the stereo chunk stays and plays.
    Mix_FreeChunk(loaded);
    *effect = {oneSide, frames};
  }
  return effect;
}

void freeEffect(Effect* effect) {
  if (!effect) return;
  Mix_FreeChunk(effect->chunk);
  delete effect;
}

void widen(int /*channel*/, void* stream, int length, void* data) {
  auto& widening = *static_cast<Widening*>(data);
  auto* out = static_cast<std::int16_t*>(stream);
  const int frames = length / 4;
  for (int i = 0; i < frames; ++i) {
    std::int16_t sample = 0;
    if (widening.position < widening.frames) sample = widening.samples[widening.position++];
    // Wrapping right after the last sample leaves no gap: with three frames, the fourth output
    // takes sample 0. A play that does not loop gives silence from there.
    if (widening.loop && widening.position >= widening.frames) widening.position = 0;
    out[2 * i] = sample;
    out[2 * i + 1] = sample;
  }
}

}  // namespace engine
