#pragma once
// The tests' audio backend: plays nothing and records every call, so a test can
// ask what was played. Playing stays "playing" until stopped: no time passes
// for it. (Machines without sound get the engine's SilentAudioEngine.)

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

struct AudioCall {
  enum class Kind {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    SetEffectsVolume,
  };
  Kind kind;
  std::string file;    // for the calls that name one
  bool loop = false;   // PlayMusic, PlayEffect
  EffectId id = 0;     // PlayEffect (the id given), StopEffect (the id asked for)
  float value = 0.0f;  // the volume of the volume calls, the gain of PlayEffect
};

class RecordingAudioEngine : public AudioEngine {
 public:
  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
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
  int channelsInUse() const override { return static_cast<int>(playingEffects_.size()); }

  const std::vector<AudioCall>& getCalls() const { return calls_; }
  // How many calls of `kind` were made, only those naming `file` when one is given.
  std::size_t count(AudioCall::Kind kind, std::string_view file = {}) const;
  void clearCalls() { calls_.clear(); }

  // The music last played ("" before any), and whether an effect play still runs.
  const std::string& getCurrentMusic() const { return currentMusic_; }
  bool isEffectPlaying(EffectId id) const { return playingEffects_.contains(id); }
  bool areEffectsPaused() const { return effectsPaused_; }

 private:
  void record(AudioCall::Kind kind, const std::string& file = {}, bool loop = false,
              EffectId id = 0, float value = 0.0f);

  std::vector<AudioCall> calls_;
  std::string currentMusic_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  EffectId lastId_ = 0;
  std::map<EffectId, std::string> playingEffects_;  // id -> file
  bool effectsPaused_ = false;
};

}  // namespace engine
