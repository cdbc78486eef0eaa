#include "engine/platform/sdlmixer/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/sdlmixer/StderrToLog.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// The dummy driver (headless runs) plays to nowhere and paces its thread by
// sleeping a buffer's length, and closing waits out about two of those sleeps:
// a short buffer ends a run some 40 ms sooner.
constexpr int kDummyChunkSize = 256;
constexpr double kNever = std::numeric_limits<double>::infinity();

int mixerVolume(float share) {
  return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The full path of an audio file, or "" with a log line when it is nowhere.
std::string locate(const std::string& file) {
  std::string path = FileUtils::getInstance().fullPathForFilename(file);
  if (path.empty()) logWarning("Audio: %s not found", file.c_str());
  return path;
}

// The loaded sound at `path`, or null with a log line.
template <typename Sound, typename Load>
Sound* loadSound(const std::string& path, const std::string& file, const char* kind, Load load) {
  if (path.empty()) return nullptr;
  Sound* loaded = load(path.c_str());
  if (!loaded) logWarning("Audio: cannot load %s %s (%s)", kind, file.c_str(), Mix_GetError());
  return loaded;
}

// The sound `pending` loads, waiting for it while it loads. A sound that
// failed is forgotten, so the next play tries (and logs) again. Keyed by the
// name as the game gives it, so a sound played again costs no path search.
template <typename Sound>
Sound* awaitSound(std::unordered_map<std::string, std::shared_future<Sound*>>& cache,
                  const std::shared_future<Sound*>& pending, const std::string& file,
                  const char* kind) {
  if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    // Played before its load was done: a stall the player may notice.
    const auto start = std::chrono::steady_clock::now();
    pending.wait();
    const std::chrono::duration<double, std::milli> waited =
        std::chrono::steady_clock::now() - start;
    log("Audio: %s %s was not loaded yet; waited %.1f ms", kind, file.c_str(), waited.count());
  }
  Sound* sound = pending.get();
  if (!sound) cache.erase(file);
  return sound;
}

Mix_Music* loadMusic(const char* path) {
  return Mix_LoadMUS(path);
}

// The desktop's sound servers, newest first, then the sound card itself. The
// driver SDL_AUDIODRIVER (or the hint) names is the only one tried.
std::vector<std::string> driversToTry() {
  if (const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER); chosen && *chosen) return {chosen};
  return {"pipewire", "pulseaudio", "alsa"};
}

// Whether `driver` starts and gives the mixer a device. What the sound
// libraries print meanwhile goes to the log's debug lines.
bool openDevice(const std::string& driver) {
  bool opened = false;
  std::string failure;
  {
    const std::string source = "Audio (" + driver + ")";
    StderrToLog quiet(source.c_str());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2,
                             driver == "dummy" ? kDummyChunkSize : kChunkSize) != 0) {
      failure = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      opened = true;
    }
  }
  if (!opened) log("Audio: %s does not answer (%s)", driver.c_str(), failure.c_str());
  return opened;
}

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create(Clock clock) {
  const std::vector<std::string> drivers = driversToTry();
  std::string tried;
  for (const std::string& driver : drivers) {
    if (openDevice(driver)) {
      log("Audio: sound through %s", driver.c_str());
      if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logWarning("Audio: MP3 decoding is not available (%s)", Mix_GetError());
      return std::unique_ptr<SdlMixerAudioEngine>(new SdlMixerAudioEngine(clock));
    }
    tried += (tried.empty() ? "" : ", ") + driver;
  }
  logWarning("Audio: no sound server or device answered (tried %s); the game plays silently",
             tried.c_str());
  return nullptr;
}

SdlMixerAudioEngine::SdlMixerAudioEngine(Clock clock)
    : channels_(static_cast<std::size_t>(Mix_AllocateChannels(kChannels))), clock_(clock) {
  int frequency = 0;
  Uint16 format = 0;
  int outputs = 0;
  if (Mix_QuerySpec(&frequency, &format, &outputs) != 0) {
    bytesPerSecond_ = static_cast<double>(frequency) * outputs * (SDL_AUDIO_BITSIZE(format) / 8);
    frequency_ = frequency;
    keepsMono_ = format == AUDIO_S16SYS && outputs == 2;
  }
}

// An effect's length as the mixer holds it (converted to its output format);
// unknown, it ends when the mixer has played it.
double SdlMixerAudioEngine::seconds(const Effect& effect) const {
  if (effect.mono())
    return frequency_ > 0 ? static_cast<double>(effect.monoFrames) / frequency_ : kNever;
  return bytesPerSecond_ > 0 ? effect.chunk->alen / bytesPerSecond_ : kNever;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
  closing_ = true;
  // Every load has answered once the loader is idle: run what is queued (each
  // a skip now) by handing it one last task and waiting for that. That task
  // frees what SDL keeps for the thread (its error text): SDL frees it by
  // itself only on threads it made.
  loader_.run([] { SDL_TLSCleanup(); }).wait();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, effect] : effects_) freeEffect(effect.get());
  for (auto& [name, music] : music_)
    if (Mix_Music* loaded = music.get()) Mix_FreeMusic(loaded);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Every load goes through the loader, preloaded or not, so the mixer's
// loading code only ever runs on one thread.
Mix_Music* SdlMixerAudioEngine::music(const std::string& file) {
  return awaitSound(music_, preload(music_, file, "music", loadMusic), file, "music");
}

Effect* SdlMixerAudioEngine::effect(const std::string& file) {
  return awaitSound(effects_, preload(effects_, file, "effect", effectLoader()), file, "effect");
}

// The path is found here, on the caller's thread, which owns the file
// lookups; the reading and decoding go to the loader.
template <typename Sound, typename Load>
std::shared_future<Sound*> SdlMixerAudioEngine::preload(Cache<Sound>& cache,
                                                        const std::string& file, const char* kind,
                                                        Load load) {
  if (auto found = cache.find(file); found != cache.end()) return found->second;
  std::shared_future<Sound*> pending =
      loader_
          .run([this, path = locate(file), file, kind, load]() -> Sound* {
            if (closing_) return nullptr;
            return loadSound<Sound>(path, file, kind, load);
          })
          .share();
  cache.emplace(file, pending);
  return pending;
}

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
  preload(music_, file, "music", loadMusic);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  Mix_Music* loaded = music(file);
  if (!loaded) return;
  // The mixer counts plays, not repeats: 0 plays once, -1 forever.
  if (Mix_PlayMusic(loaded, loop ? -1 : 0) != 0)
    logWarning("Audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
  Mix_HaltMusic();
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
  Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
  Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(mixerVolume(musicVolume_));
}

EffectId SdlMixerAudioEngine::playEffect(const std::string& file, const EffectOptions& options) {
  Effect* loaded = effect(file);
  if (!loaded) return 0;
  haltPlaysPastTheirLength();
  reclaimPausedChannelIfFull();
  // The channel is chosen here, so that its effects are in place before the
  // mixer's thread first reads the play.
  const int channel = freeChannel();
  if (channel < 0) {
    logWarning("Audio: cannot play effect %s (every channel is in use)", file.c_str());
    return 0;
  }
  Channel& played = channels_[static_cast<std::size_t>(channel)];
  played = Channel{};
  played.gain = std::clamp(options.gain, 0.0f, 1.0f);
  // Played twice over, a one-sided effect's half-length chunk lasts the effect.
  const int loops = options.loop ? -1 : (loaded->mono() ? 1 : 0);
  if (!prepareChannel(channel, *loaded, options) ||
      Mix_PlayChannel(channel, loaded->chunk, loops) != channel) {
    logWarning("Audio: cannot play effect %s (%s)", file.c_str(), Mix_GetError());
    return 0;
  }
  // Ids never repeat (0 stays "nothing"), so a stale id cannot stop a later play.
  if (++lastId_ == 0) ++lastId_;
  played.id = lastId_;
  played.endsAt = clock_ && !options.loop ? clock_() + seconds(*loaded) : kNever;
  return lastId_;
}

int SdlMixerAudioEngine::freeChannel() const {
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    if (Mix_Playing(channel) == 0) return channel;
  return -1;
}

// The widening comes first, so the panning works on both sides of it.
bool SdlMixerAudioEngine::prepareChannel(int channel, const Effect& effect,
                                         const EffectOptions& options) {
  Mix_UnregisterAllEffects(channel);
  if (effect.mono()) {
    Widening& widening = channels_[static_cast<std::size_t>(channel)].widening;
    widening = {reinterpret_cast<const std::int16_t*>(effect.chunk->abuf), effect.monoFrames, 0,
                options.loop};
    if (Mix_RegisterEffect(channel, widen, nullptr, &widening) == 0) return false;
  }
  applyVolume(channel);
  const float pan = std::clamp(options.pan, -1.0f, 1.0f);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan))));
  return true;
}

// Paused plays hold their channels until resumed or stopped; a game that pauses
// and moves on without resuming would otherwise run out of channels and go
// silent. The oldest paused play gives way; sounding plays are never cut.
void SdlMixerAudioEngine::reclaimPausedChannelIfFull() {
  if (static_cast<std::size_t>(Mix_Playing(-1)) < channels_.size()) return;
  int oldest = -1;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (Mix_Playing(channel) == 0 || !channels_[static_cast<std::size_t>(channel)].paused) continue;
    if (oldest < 0 || channels_[static_cast<std::size_t>(channel)].id <
                          channels_[static_cast<std::size_t>(oldest)].id)
      oldest = channel;
  }
  if (oldest >= 0) Mix_HaltChannel(oldest);
}

bool SdlMixerAudioEngine::sounding(int channel) const {
  if (Mix_Playing(channel) == 0) return false;
  return !clock_ || clock_() < channels_[static_cast<std::size_t>(channel)].endsAt;
}

void SdlMixerAudioEngine::haltPlaysPastTheirLength() {
  if (!clock_) return;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    if (Mix_Playing(channel) != 0 && !sounding(channel)) Mix_HaltChannel(channel);
}

int SdlMixerAudioEngine::channelOf(EffectId id) const {
  if (id == 0) return -1;
  for (std::size_t channel = 0; channel < channels_.size(); ++channel)
    if (channels_[channel].id == id) return static_cast<int>(channel);
  return -1;
}

bool SdlMixerAudioEngine::isEffectPlaying(EffectId id) const {
  const int channel = channelOf(id);
  return channel >= 0 && sounding(channel);
}

std::size_t SdlMixerAudioEngine::effectBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, pending] : effects_)
    if (pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready && pending.get())
      bytes += pending.get()->chunk->alen;
  return bytes;
}

int SdlMixerAudioEngine::channelsInUse() const {
  // A paused play counts: held and never resumed is what a leak looks like.
  int count = 0;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    count += sounding(channel) ? 1 : 0;
  return count;
}

void SdlMixerAudioEngine::stopEffect(EffectId id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioEngine::stopAllEffects() {
  Mix_HaltChannel(-1);
}

void SdlMixerAudioEngine::pauseAllEffects() {
  // Kept here rather than asked of the mixer, which marks a pause with the
  // tick count and so cannot tell one made in its first millisecond. On the
  // clock a paused play's time stands still.
  haltPlaysPastTheirLength();
  const double now = clock_ ? clock_() : 0;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    Channel& held = channels_[static_cast<std::size_t>(channel)];
    if (held.paused || Mix_Playing(channel) == 0) continue;
    held.paused = true;
    held.left = held.endsAt - now;
    held.endsAt = kNever;
  }
  Mix_Pause(-1);
}

void SdlMixerAudioEngine::resumeAllEffects() {
  const double now = clock_ ? clock_() : 0;
  for (Channel& channel : channels_) {
    if (channel.paused) channel.endsAt = now + channel.left;
    channel.paused = false;
  }
  Mix_Resume(-1);
}

void SdlMixerAudioEngine::preloadEffect(const std::string& file) {
  preload(effects_, file, "effect", effectLoader());
}

void SdlMixerAudioEngine::unloadEffect(const std::string& file) {
  const auto found = effects_.find(file);
  if (found == effects_.end()) return;
  if (Effect* loaded = found->second.get()) {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
      if (Mix_GetChunk(channel) == loaded->chunk) Mix_HaltChannel(channel);
    freeEffect(loaded);
  }
  effects_.erase(found);
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    applyVolume(channel);
}

void SdlMixerAudioEngine::applyVolume(int channel) {
  Mix_Volume(channel,
             mixerVolume(effectsVolume_ * channels_[static_cast<std::size_t>(channel)].gain));
}

}  // namespace engine
