/*
 * Owns the current audio backend through a pointer that is never null, so audio() needs no check.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
  static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudioEngine>();
  return engine;
}

}  // namespace

AudioEngine& audio() {
  return *installed();
}

std::unique_ptr<AudioEngine> setAudioEngine(std::unique_ptr<AudioEngine> engine) {
  if (!engine) engine = std::make_unique<SilentAudioEngine>();
  // The parameter now holds the old backend, which lives as long as the caller keeps the result.
  installed().swap(engine);
  return engine;
}

}  // namespace engine
