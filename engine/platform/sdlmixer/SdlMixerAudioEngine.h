#pragma once
// The audio backend over SDL2_mixer: one music stream and mixed effect channels.
// Pitch is not supported by the mixer; effects play at their own pitch.
//
// Preloads are read and decoded on a thread of the backend's own, in the order
// asked, so launch goes on meanwhile; a play of a sound still loading waits for
// it, and a sound never preloaded is loaded there when first played.
//
// The mixer plays in real time. A run on a virtual clock (headless, frames as
// fast as they can be made) can go many times faster, and every sound of the
// last game minutes would then still hold a channel. Given the run's clock, an
// effect lets its channel go once that clock has passed the effect's length,
// as it would for a player; a looping or paused effect holds it until stopped.

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/WorkerThread.h"
#include "engine/platform/sdlmixer/MonoEffect.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
 public:
  // Seconds of the run, for effects to end by (see above).
  using Clock = double (*)();

  // Opens the audio device; empty, with a log line, when there is none (the
  // caller keeps the null backend then). Without a clock effects end when the
  // mixer has played them.
  static std::unique_ptr<SdlMixerAudioEngine> create(Clock clock = nullptr);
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
  // The bytes the loaded effects' samples take (tests and diagnostics).
  std::size_t effectBytes() const;

 private:
  explicit SdlMixerAudioEngine(Clock clock);

  template <typename Sound>
  using Cache = std::unordered_map<std::string, std::shared_future<Sound*>>;  // by name

  Mix_Music* music(const std::string& file);
  Effect* effect(const std::string& file);
  // Loads an effect on the loader's thread, one-sided where the output allows.
  auto effectLoader() const {
    return [oneSided = keepsMono_](const char* path) { return loadEffect(path, oneSided); };
  }
  // The load of `file`, queued on the loader unless the cache has it.
  template <typename Sound, typename Load>
  std::shared_future<Sound*> preload(Cache<Sound>& cache, const std::string& file, const char* kind,
                                     Load load);
  int channelOf(EffectId id) const;
  // Whether `channel` holds a play that has not ended, on the mixer or the clock.
  bool sounding(int channel) const;
  void haltPlaysPastTheirLength();
  void reclaimPausedChannelIfFull();
  // The first channel with nothing on it, or -1.
  int freeChannel() const;
  // The channel's effects for a play of `effect`, before it starts.
  bool prepareChannel(int channel, const Effect& effect, const EffectOptions& options);
  void applyVolume(int channel);
  double seconds(const Effect& effect) const;

  struct Channel {
    EffectId id = 0;  // the play last started on the channel
    float gain = 1.0f;
    bool paused = false;  // by pauseAllEffects, until resumed or replaced
    // On the clock: when the play ends (never, looping), and while paused how
    // much of it is left.
    double endsAt = 0;
    double left = 0;
    Widening widening;  // read by the mixer's thread while a one-sided effect plays
  };

  Cache<Mix_Music> music_;
  Cache<Effect> effects_;
  std::vector<Channel> channels_;
  Clock clock_ = nullptr;
  double bytesPerSecond_ = 0;  // of the mixer's output format
  int frequency_ = 0;
  bool keepsMono_ = false;  // 16-bit stereo output: one-sided effects are widened as they play
  EffectId lastId_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  // Set when the backend goes: loads not yet begun are skipped.
  std::atomic<bool> closing_ = false;
  // Last, so that it stops before the caches go. At a lower priority: the
  // sounds are wanted after the first frames, whose work comes first.
  static constexpr int kLoaderNiceness = 10;
  WorkerThread loader_{kLoaderNiceness};
};

}  // namespace engine
