/*
 * Notes each call in a list and keeps just enough state to answer the queries of the audio
 * interface. An operation goes through record and also updates the flags, volumes or map of
 * running effects it concerns. Clearing the list leaves that state alone, so a test can forget the
 * calls so far while music and effects go on.
 */
#include "RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

void RecordingAudioEngine::record(AudioCall::Kind kind, const std::string& file, bool loop,
                                  EffectId id, float value) {
  calls_.push_back({kind, file, loop, id, value});
}

std::size_t RecordingAudioEngine::count(AudioCall::Kind kind, std::string_view file) const {
  // An empty file matches calls of the kind whatever file they name.
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& call) {
        return call.kind == kind && (file.empty() || call.file == file);
      }));
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
  record(AudioCall::Kind::PreloadMusic, file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record(AudioCall::Kind::PlayMusic, file, loop);
  currentMusic_ = file;
  musicPlaying_ = true;
  musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic() {
  record(AudioCall::Kind::StopMusic);
  // currentMusic_ is kept, so the last file can still be asked for after a stop.
  musicPlaying_ = false;
  musicPaused_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
  record(AudioCall::Kind::PauseMusic);
  // A pause without music leaves no mark, so it cannot hold back music started later.
  if (musicPlaying_) musicPaused_ = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
  record(AudioCall::Kind::ResumeMusic);
  musicPaused_ = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
  // Clamped before it is recorded, so a request for 1.5 appears in the list as 1.0.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  record(AudioCall::Kind::SetMusicVolume, {}, false, 0, musicVolume_);
}

EffectId RecordingAudioEngine::playEffect(const std::string& file, const EffectOptions& options) {
  // Ids start at 1, which leaves 0 for calls that carry no id.
  const EffectId id = ++lastId_;
  playingEffects_.emplace(id, file);
  record(AudioCall::Kind::PlayEffect, file, options.loop, id, options.gain);
  return id;
}

void RecordingAudioEngine::stopEffect(EffectId id) {
  record(AudioCall::Kind::StopEffect, {}, false, id);
  // An unknown or already stopped id erases nothing, but the call is still recorded.
  playingEffects_.erase(id);
}

void RecordingAudioEngine::stopAllEffects() {
  record(AudioCall::Kind::StopAllEffects);
  playingEffects_.clear();
}

void RecordingAudioEngine::pauseAllEffects() {
  record(AudioCall::Kind::PauseAllEffects);
  effectsPaused_ = true;
}

void RecordingAudioEngine::resumeAllEffects() {
  record(AudioCall::Kind::ResumeAllEffects);
  effectsPaused_ = false;
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
  record(AudioCall::Kind::PreloadEffect, file);
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
  record(AudioCall::Kind::UnloadEffect, file);
  // Ends each running play of the file, whatever its id.
  std::erase_if(playingEffects_, [&file](const auto& entry) { return entry.second == file; });
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  record(AudioCall::Kind::SetEffectsVolume, {}, false, 0, effectsVolume_);
}

}  // namespace engine
