#pragma once
// The backend of a machine without sound: every call does nothing and keeps
// nothing, so a game that plays effects every frame costs no time or memory.
// Effects start nothing (id 0), music never plays, volumes read as full.

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudioEngine final : public AudioEngine {
 public:
  void preloadBackgroundMusic(const std::string&) override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void stopBackgroundMusic() override {}
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() const override { return false; }
  void setBackgroundMusicVolume(float) override {}
  float getBackgroundMusicVolume() const override { return 1.0f; }

  EffectId playEffect(const std::string&, const EffectOptions&) override { return 0; }
  void stopEffect(EffectId) override {}
  int channelsInUse() const override { return 0; }
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  void setEffectsVolume(float) override {}
  float getEffectsVolume() const override { return 1.0f; }
};

}  // namespace engine
