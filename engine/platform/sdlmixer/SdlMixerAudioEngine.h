#pragma once
// The audio backend over SDL2_mixer: one music stream and mixed effect channels.
// Pitch is not supported by the mixer; effects play at their own pitch.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
 public:
  // Opens the audio device; empty, with a log line, when there is none (the
  // caller keeps the null backend then).
  static std::unique_ptr<SdlMixerAudioEngine> create();
  ~SdlMixerAudioEngine() override;
  SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
  SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  EffectId playEffect(const std::string& file, const EffectOptions& options) override;
  void stopEffect(EffectId id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }
  int channelsInUse() const override;

  // Whether the play `id` is still sounding (tests and diagnostics).
  bool isEffectPlaying(EffectId id) const;

 private:
  SdlMixerAudioEngine();

  Mix_Music* music(const std::string& file);
  Mix_Chunk* chunk(const std::string& file);
  int channelOf(EffectId id) const;
  void reclaimPausedChannelIfFull();
  void applyVolume(int channel);

  struct Channel {
    EffectId id = 0;  // the play last started on the channel
    float gain = 1.0f;
    bool paused = false;  // by pauseAllEffects, until resumed or replaced
  };

  std::unordered_map<std::string, Mix_Music*> music_;   // by full path
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by full path
  std::vector<Channel> channels_;
  EffectId lastId_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
