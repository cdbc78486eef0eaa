#pragma once
// Music and sound effects behind one narrow interface, so that the game runs the
// same over a real mixer, over the silent backend on machines without sound, or
// over the tests' recorder.

#include <memory>
#include <string>

namespace engine {

// Names one playing effect; 0 means nothing was started.
using EffectId = unsigned int;

struct EffectOptions {
  bool loop = false;
  float pitch = 1.0f;  // a backend that cannot change pitch plays at 1
  float pan = 0.0f;    // -1 left .. 1 right
  float gain = 1.0f;   // 0 .. 1, on top of the effects volume
};

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // One background music stream. File names go through FileUtils. A missing or
  // unreadable file is logged by the backend and plays nothing.
  virtual void preloadBackgroundMusic(const std::string& file) = 0;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  // Stops the music; its data stays loaded for the next play.
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  // True while music is playing and not paused.
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;  // 0 .. 1
  virtual float getBackgroundMusicVolume() const = 0;

  // Effects play side by side. An id names one play; stopping an id that has
  // finished, or was never given, does nothing.
  virtual EffectId playEffect(const std::string& file, const EffectOptions& options) = 0;
  virtual void stopEffect(EffectId id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  // Stops the effect's plays and frees its data.
  virtual void unloadEffect(const std::string& file) = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0 .. 1
  virtual float getEffectsVolume() const = 0;
  // How many effect plays hold a channel now (playing or paused), for
  // watching a long run for plays that are never let go.
  virtual int channelsInUse() const = 0;
};

// The installed backend; a SilentAudioEngine until the application installs another.
AudioEngine& audio();

// Installs `engine` (the silent backend when empty) and hands back the one it replaces.
std::unique_ptr<AudioEngine> setAudioEngine(std::unique_ptr<AudioEngine> engine);

}  // namespace engine
