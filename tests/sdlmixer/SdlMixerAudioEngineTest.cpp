#include "engine/platform/sdlmixer/SdlMixerAudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRate = 44100;

std::vector<std::int16_t> tone(double seconds, double frequency) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        8000 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
  return samples;
}

template <typename T>
void put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A mono 16-bit PCM WAV file.
std::string wav(const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  put<std::uint32_t>(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put<std::uint32_t>(out, 16);
  put<std::uint16_t>(out, 1);  // PCM
  put<std::uint16_t>(out, 1);  // mono
  put<std::uint32_t>(out, kRate);
  put<std::uint32_t>(out, kRate * 2);
  put<std::uint16_t>(out, 2);
  put<std::uint16_t>(out, 16);
  out += "data";
  put<std::uint32_t>(out, dataBytes);
  out.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
  return out;
}

// The same samples encoded as MP3, as the game's sounds are.
std::string mp3(std::vector<std::int16_t> samples) {
  lame_t encoder = lame_init();
  lame_set_num_channels(encoder, 1);
  lame_set_in_samplerate(encoder, kRate);
  lame_set_mode(encoder, MONO);
  lame_set_brate(encoder, 64);
  lame_init_params(encoder);
  std::vector<unsigned char> buffer(samples.size() + samples.size() / 4 + 7200 + 7200);
  int size =
      lame_encode_buffer(encoder, samples.data(), samples.data(), static_cast<int>(samples.size()),
                         buffer.data(), static_cast<int>(buffer.size()));
  size += lame_encode_flush(encoder, buffer.data() + size, static_cast<int>(buffer.size()) - size);
  lame_close(encoder);
  return std::string(buffer.begin(), buffer.begin() + size);
}

class SdlMixerAudioEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Never the machine's sound card: tests run where there is none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sdlmixer-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    write("short.wav", wav(tone(0.05, 440)));
    write("long.wav", wav(tone(2.0, 330)));
    write("tune.mp3", mp3(tone(2.0, 523)));
    write("garbage.mp3", std::string(4096, 'g'));
    savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({dir_.string()});
    audio_ = engine::SdlMixerAudioEngine::create();
    ASSERT_NE(audio_, nullptr) << "the dummy audio driver should always open";
  }

  void TearDown() override {
    audio_.reset();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    fs::remove_all(dir_);
  }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
  std::vector<std::string> savedSearchPaths_;
  std::unique_ptr<engine::SdlMixerAudioEngine> audio_;
};

TEST_F(SdlMixerAudioEngineTest, MusicPlaysPausesResumesAndStops) {
  audio_->preloadBackgroundMusic("tune.mp3");
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->playBackgroundMusic("tune.mp3", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->stopBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->playBackgroundMusic("tune.mp3", false);  // still loaded after the stop
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->setBackgroundMusicVolume(0.25f);
  EXPECT_EQ(audio_->getBackgroundMusicVolume(), 0.25f);
}

TEST_F(SdlMixerAudioEngineTest, EffectIdsStopTheirOwnPlayOnly) {
  const auto first = audio_->playEffect("long.wav", {.loop = true});
  const auto second = audio_->playEffect("tune.mp3", {.pan = -0.5f, .gain = 0.5f});
  ASSERT_GT(first, 0u);
  ASSERT_GT(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio_->isEffectPlaying(first));
  EXPECT_TRUE(audio_->isEffectPlaying(second));

  audio_->stopEffect(first);
  EXPECT_FALSE(audio_->isEffectPlaying(first));
  EXPECT_TRUE(audio_->isEffectPlaying(second));

  // A new play may reuse the stopped one's channel; the old id must not stop it.
  const auto third = audio_->playEffect("long.wav", {});
  audio_->stopEffect(first);
  EXPECT_TRUE(audio_->isEffectPlaying(third));

  audio_->pauseAllEffects();
  audio_->resumeAllEffects();
  EXPECT_TRUE(audio_->isEffectPlaying(third));
  audio_->stopAllEffects();
  EXPECT_FALSE(audio_->isEffectPlaying(second));
  EXPECT_FALSE(audio_->isEffectPlaying(third));
}

TEST_F(SdlMixerAudioEngineTest, ShortEffectEndsByItselfAndUnloadStopsPlays) {
  const auto blip = audio_->playEffect("short.wav", {});
  ASSERT_GT(blip, 0u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audio_->isEffectPlaying(blip) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(audio_->isEffectPlaying(blip));

  audio_->preloadEffect("long.wav");
  const auto loop = audio_->playEffect("long.wav", {.loop = true});
  audio_->unloadEffect("long.wav");
  EXPECT_FALSE(audio_->isEffectPlaying(loop));
  EXPECT_GT(audio_->playEffect("long.wav", {}), 0u);  // loads again on demand
}

TEST_F(SdlMixerAudioEngineTest, EffectsPausedAndNeverResumedCannotStarveNewOnes) {
  // Each cycle is a screen that loops two effects and pauses them when it goes:
  // far more cycles than the mixer has channels.
  engine::LogCapture capture;
  std::vector<engine::EffectId> loops;
  for (int cycle = 0; cycle < 40; ++cycle) {
    SCOPED_TRACE(cycle);
    for (int i = 0; i < 2; ++i) {
      loops.push_back(audio_->playEffect("long.wav", {.loop = true}));
      ASSERT_GT(loops.back(), 0u);
    }
    audio_->pauseAllEffects();
  }
  EXPECT_FALSE(capture.contains("cannot play effect"));

  // The oldest paused plays gave way; the latest are still there to resume.
  EXPECT_FALSE(audio_->isEffectPlaying(loops.front()));
  audio_->resumeAllEffects();
  EXPECT_TRUE(audio_->isEffectPlaying(loops.back()));
  EXPECT_TRUE(audio_->isEffectPlaying(loops[loops.size() - 2]));
}

TEST_F(SdlMixerAudioEngineTest, SoundingEffectsAreNeverCutForANewOne) {
  std::vector<engine::EffectId> loops;
  engine::EffectId id = 0;
  while ((id = audio_->playEffect("long.wav", {.loop = true})) != 0) {
    loops.push_back(id);
    ASSERT_LT(loops.size(), 1000u);
  }
  for (engine::EffectId loop : loops) EXPECT_TRUE(audio_->isEffectPlaying(loop));
}

// Preloads decode on the backend's own thread; a play that comes before its
// sound is ready waits for it rather than playing nothing.
TEST_F(SdlMixerAudioEngineTest, PreloadedSoundsPlayAtOnceEvenWhileStillLoading) {
  engine::LogCapture capture;
  audio_->preloadBackgroundMusic("tune.mp3");
  for (const char* name : {"long.wav", "short.wav", "garbage.mp3", "absent.mp3"})
    audio_->preloadEffect(name);
  const auto loop = audio_->playEffect("long.wav", {.loop = true});
  ASSERT_GT(loop, 0u);
  EXPECT_TRUE(audio_->isEffectPlaying(loop));
  audio_->playBackgroundMusic("tune.mp3", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  EXPECT_GT(audio_->playEffect("short.wav", {}), 0u);
  for (const char* name : {"garbage.mp3", "absent.mp3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(audio_->playEffect(name, {}), 0u);
    EXPECT_TRUE(capture.contains(name));
  }
  EXPECT_FALSE(capture.contains("cannot load effect long.wav"));
}

// A backend closed while its preloads are still queued (a run of one frame)
// neither waits for them all nor leaves a loaded sound behind (the leak
// checker of the sanitizer build watches the second half).
TEST_F(SdlMixerAudioEngineTest, ClosingWhilePreloadsAreQueuedFreesWhatWasLoaded) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("copy" + std::to_string(i) + ".wav");
    write(names.back(), wav(tone(2.0, 200 + i)));
  }
  for (const std::string& name : names) audio_->preloadEffect(name);
  audio_->preloadBackgroundMusic("tune.mp3");
  audio_.reset();
  audio_ = engine::SdlMixerAudioEngine::create();
  ASSERT_NE(audio_, nullptr);
  EXPECT_GT(audio_->playEffect(names.back(), {}), 0u);
}

// The run's clock of a headless run, set by the test.
double runClock = 0;
double readRunClock() {
  return runClock;
}

class ClockedSdlMixerAudioEngineTest : public SdlMixerAudioEngineTest {
 protected:
  void SetUp() override {
    SdlMixerAudioEngineTest::SetUp();
    audio_.reset();
    runClock = 0;
    audio_ = engine::SdlMixerAudioEngine::create(&readRunClock);
    ASSERT_NE(audio_, nullptr);
  }
};

TEST_F(ClockedSdlMixerAudioEngineTest, AnEffectEndsAfterItsLengthOnTheClock) {
  // long.wav lasts 2 s; the mixer, in real time, has barely begun it.
  const auto once = audio_->playEffect("long.wav", {});
  const auto loop = audio_->playEffect("long.wav", {.loop = true});
  runClock = 1.9;
  EXPECT_TRUE(audio_->isEffectPlaying(once));
  EXPECT_EQ(audio_->channelsInUse(), 2);
  runClock = 2.1;
  EXPECT_FALSE(audio_->isEffectPlaying(once));
  EXPECT_TRUE(audio_->isEffectPlaying(loop));
  EXPECT_EQ(audio_->channelsInUse(), 1);
  runClock = 1000;
  EXPECT_TRUE(audio_->isEffectPlaying(loop));
}

TEST_F(ClockedSdlMixerAudioEngineTest, APausedEffectsTimeStandsStill) {
  const auto effect = audio_->playEffect("long.wav", {});
  runClock = 1.5;
  audio_->pauseAllEffects();
  audio_->pauseAllEffects();  // a second pause keeps what was left
  runClock = 100;
  EXPECT_TRUE(audio_->isEffectPlaying(effect));
  audio_->resumeAllEffects();
  runClock = 100.4;
  EXPECT_TRUE(audio_->isEffectPlaying(effect));
  runClock = 100.6;
  EXPECT_FALSE(audio_->isEffectPlaying(effect));
}

TEST_F(ClockedSdlMixerAudioEngineTest, AClockFasterThanTheMixerNeverRunsOutOfChannels) {
  // A headless run far ahead of real time: a 2 s sound every half second of
  // the run for ten minutes of it, in a moment of real time.
  engine::LogCapture capture;
  int most = 0;
  for (int play = 0; play < 1200; ++play) {
    runClock = play * 0.5;
    ASSERT_GT(audio_->playEffect("long.wav", {}), 0u) << play;
    most = std::max(most, audio_->channelsInUse());
  }
  EXPECT_EQ(most, 4);
  EXPECT_FALSE(capture.contains("cannot play effect"));
}

TEST_F(SdlMixerAudioEngineTest, MissingOrBrokenFilesPlayNothing) {
  for (const char* name : {"absent.mp3", "garbage.mp3"}) {
    SCOPED_TRACE(name);
    engine::LogCapture capture;
    EXPECT_EQ(audio_->playEffect(name, {}), 0u);
    EXPECT_TRUE(capture.contains(name));
    capture.clear();
    audio_->playBackgroundMusic(name, true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_TRUE(capture.contains(name));
  }
}

// What the mixer sends to the device, gathered from its thread.
class MixedOutput {
 public:
  MixedOutput() { Mix_SetPostMix(&MixedOutput::gather, this); }
  ~MixedOutput() { Mix_SetPostMix(nullptr, nullptr); }
  MixedOutput(const MixedOutput&) = delete;
  MixedOutput& operator=(const MixedOutput&) = delete;

  // The samples from the first one not silent on, once `count` have come.
  std::vector<std::int16_t> sound(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        const auto start = std::find_if(samples_.begin(), samples_.end(),
                                        [](std::int16_t sample) { return sample != 0; });
        if (samples_.end() - start >= static_cast<std::ptrdiff_t>(count))
          return std::vector<std::int16_t>(start, start + static_cast<std::ptrdiff_t>(count));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

 private:
  static void gather(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<MixedOutput*>(self);
    std::lock_guard lock(output.mutex_);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    output.samples_.insert(output.samples_.end(), samples, samples + length / 2);
  }

  std::mutex mutex_;
  std::vector<std::int16_t> samples_;
};

// The mixer's own stereo decode of `path`, as a play of it would be mixed.
std::vector<std::int16_t> stereoDecode(const fs::path& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  EXPECT_NE(chunk, nullptr) << path;
  if (!chunk) return {};
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  std::vector<std::int16_t> out(samples, samples + chunk->alen / 2);
  Mix_FreeChunk(chunk);
  return out;
}

// The game's effects are mono: kept as one side, half the memory, and still
// heard sample for sample as the mixer's stereo decode, once or looped.
TEST_F(SdlMixerAudioEngineTest, AMonoEffectIsKeptOneSidedAndSoundsAsItsStereoDecode) {
  write("blip.mp3", mp3(tone(0.25, 660)));
  const std::vector<std::int16_t> stereo = stereoDecode(dir_ / "blip.mp3");
  ASSERT_GT(stereo.size(), 4000u);
  // The decoder's delay: the output is compared from the first sound on.
  const auto lead = static_cast<std::size_t>(
      std::find_if(stereo.begin(), stereo.end(), [](std::int16_t sample) { return sample != 0; }) -
      stereo.begin());
  const std::size_t heard = stereo.size() - lead;

  audio_->preloadEffect("blip.mp3");
  const std::vector<std::int16_t> once = [&] {
    MixedOutput output;
    EXPECT_GT(audio_->playEffect("blip.mp3", {}), 0u);
    return output.sound(heard + 2000);
  }();
  EXPECT_EQ(audio_->effectBytes(), stereo.size() + (stereo.size() / 2 % 2) * 2)
      << "one side of the stereo decode, in whole frames";
  ASSERT_EQ(once.size(), heard + 2000);
  EXPECT_TRUE(
      std::equal(stereo.begin() + static_cast<std::ptrdiff_t>(lead), stereo.end(), once.begin()));
  EXPECT_TRUE(std::all_of(once.begin() + static_cast<std::ptrdiff_t>(heard), once.end(),
                          [](std::int16_t sample) { return sample == 0; }))
      << "a play ends with the effect";

  // Panned hard left: the widening comes before the panning, which silences the right.
  const std::vector<std::int16_t> left = [&] {
    MixedOutput output;
    EXPECT_GT(audio_->playEffect("blip.mp3", {.pan = -1}), 0u);
    return output.sound(heard);
  }();
  ASSERT_EQ(left.size(), heard);
  for (std::size_t i = 0; i + 1 < heard; i += 2) {
    ASSERT_EQ(left[i], stereo[lead + i]) << "left, sample " << i;
    ASSERT_EQ(left[i + 1], 0) << "right, sample " << i;
  }

  const std::vector<std::int16_t> looped = [&] {
    MixedOutput output;
    const auto id = audio_->playEffect("blip.mp3", {.loop = true});
    auto sound = output.sound(stereo.size() * 5 / 2);
    audio_->stopEffect(id);
    return sound;
  }();
  ASSERT_EQ(looped.size(), stereo.size() * 5 / 2);
  for (std::size_t i = 0; i < looped.size(); ++i)
    ASSERT_EQ(looped[i], stereo[(lead + i) % stereo.size()]) << "sample " << i << " of the loop";
}

}  // namespace
