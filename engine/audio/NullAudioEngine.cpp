/*
 * Keeps a log in place of sound: each call below goes through record() into calls_, and count()
 * searches that log afterwards. Beside the log, a few fields track what would be sounding now: the
 * music and its pause, the effects by id, and the volumes. No effect runs out by itself here; an
 * entry stays in playingEffects_ until it is stopped by id, cleared with the rest, or its file is
 * unloaded.
 */
#include "engine/audio/NullAudioEngine.h"

#include <algorithm>

namespace engine {

void NullAudioEngine::record(AudioCall::Kind kind, const std::string& file, bool loop, EffectId id,
                             float value) {
  calls_.push_back({kind, file, loop, id, value});
}

// An empty `file` matches calls of that kind whatever file they named.
std::size_t NullAudioEngine::count(AudioCall::Kind kind, std::string_view file) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& call) {
        return call.kind == kind && (file.empty() || call.file == file);
      }));
}

void NullAudioEngine::preloadBackgroundMusic(const std::string& file) {
  record(AudioCall::Kind::PreloadMusic, file);
}

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record(AudioCall::Kind::PlayMusic, file, loop);
  currentMusic_ = file;
  musicPlaying_ = true;
  musicPaused_ = false;
}

void NullAudioEngine::stopBackgroundMusic() {
  record(AudioCall::Kind::StopMusic);
  // currentMusic_ is left alone, so it still names the music last started.
  musicPlaying_ = false;
  musicPaused_ = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
  record(AudioCall::Kind::PauseMusic);
  // The call is logged either way, but the flag changes only while music plays, so a stopped
  // engine never counts as paused.
  if (musicPlaying_) musicPaused_ = true;
}

void NullAudioEngine::resumeBackgroundMusic() {
  record(AudioCall::Kind::ResumeMusic);
  musicPaused_ = false;
}

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
  // Clamped before recording, so the log shows the volume in force: a request for 1.5 is logged as
  // 1.0.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  record(AudioCall::Kind::SetMusicVolume, {}, false, 0, musicVolume_);
}

EffectId NullAudioEngine::playEffect(const std::string& file, const EffectOptions& options) {
  // Each play takes a new id, so one file played twice gives two entries that can be stopped
  // separately.
  const EffectId id = ++lastId_;
  playingEffects_.emplace(id, file);
  record(AudioCall::Kind::PlayEffect, file, options.loop, id, options.gain);
  return id;
}

void NullAudioEngine::stopEffect(EffectId id) {
  record(AudioCall::Kind::StopEffect, {}, false, id);
  playingEffects_.erase(id);
}

void NullAudioEngine::stopAllEffects() {
  record(AudioCall::Kind::StopAllEffects);
  playingEffects_.clear();
}

void NullAudioEngine::pauseAllEffects() {
  record(AudioCall::Kind::PauseAllEffects);
  effectsPaused_ = true;
}

void NullAudioEngine::resumeAllEffects() {
  record(AudioCall::Kind::ResumeAllEffects);
  effectsPaused_ = false;
}

void NullAudioEngine::preloadEffect(const std::string& file) {
  record(AudioCall::Kind::PreloadEffect, file);
}

void NullAudioEngine::unloadEffect(const std::string& file) {
  record(AudioCall::Kind::UnloadEffect, file);
  std::erase_if(playingEffects_, [&file](const auto& entry) { return entry.second == file; });
}

void NullAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  record(AudioCall::Kind::SetEffectsVolume, {}, false, 0, effectsVolume_);
}

}  // namespace engine
