/*
 * Tests the audio engine that records calls instead of making sound, and the switch that installs
 * a backend for the whole program. The recorder logs calls in order and also tracks music and
 * effect state, so tests can ask either what was requested or what would be playing now.
 * Installing a backend hands over its ownership and returns the one before, which a test has to
 * put back when it is done.
 */
#include "RecordingAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::AudioCall::Kind;

TEST(RecordingAudioEngine, RecordsEveryCallForTests) {
  engine::RecordingAudioEngine audio;
  audio.preloadEffect("SE_Horn.mp3");
  audio.playEffect("SE_Horn.mp3", {});
  audio.playEffect("SE_Turn.mp3", {.loop = true, .gain = 0.5f});
  audio.playBackgroundMusic("BGM_Select.mp3", true);
  audio.setEffectsVolume(3.0f);  // clamped

  EXPECT_EQ(audio.count(Kind::PlayEffect, "SE_Horn.mp3"), 1u);
  EXPECT_EQ(audio.count(Kind::PlayEffect), 2u);
  EXPECT_EQ(audio.count(Kind::PreloadEffect, "SE_Turn.mp3"), 0u);
  const auto& calls = audio.getCalls();
  // Preloading and volume changes are logged along with plays, which makes five. The volume entry
  // holds the clamped 1.0, not the 3.0 that was asked for.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2].file, "SE_Turn.mp3");
  EXPECT_TRUE(calls[2].loop);
  EXPECT_EQ(calls[2].value, 0.5f);
  EXPECT_EQ(calls[3].kind, Kind::PlayMusic);
  EXPECT_TRUE(calls[3].loop);
  EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
  EXPECT_EQ(calls[4].value, 1.0f);
  audio.clearCalls();
  EXPECT_TRUE(audio.getCalls().empty());
}

TEST(RecordingAudioEngine, MusicStateFollowsPlayPauseResumeStop) {
  engine::RecordingAudioEngine audio;
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Pausing and resuming with no music must not leave a state that counts as playing.
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // nothing was playing to resume

  audio.playBackgroundMusic("BGM_InGame_1.mp3", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.getCurrentMusic(), "BGM_InGame_1.mp3");
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  audio.playBackgroundMusic("BGM_Clear.mp3", true);  // a new play is not paused
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Stopping forgets the music, unlike pausing, so a resume afterwards has nothing to bring back.
  audio.resumeBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudioEngine, EffectIdsAreDistinctPositiveAndStopOnlyTheirPlay) {
  engine::RecordingAudioEngine audio;
  const auto bike = audio.playEffect("SE_Bike.mp3", {.loop = true});
  const auto turn = audio.playEffect("SE_Turn.mp3", {});
  const auto bike2 = audio.playEffect("SE_Bike.mp3", {});
  EXPECT_GT(bike, 0u);
  EXPECT_NE(bike, turn);
  EXPECT_NE(bike, bike2);
  EXPECT_NE(turn, bike2);

  audio.stopEffect(turn);
  audio.stopEffect(turn);  // twice, and an id never given: harmless
  audio.stopEffect(9999);
  EXPECT_FALSE(audio.isEffectPlaying(turn));
  EXPECT_TRUE(audio.isEffectPlaying(bike));

  // Unloading goes by file name, so it ends both plays of this effect, the looping one included.
  audio.unloadEffect("SE_Bike.mp3");
  EXPECT_FALSE(audio.isEffectPlaying(bike));
  EXPECT_FALSE(audio.isEffectPlaying(bike2));

  const auto siren = audio.playEffect("SE_Siren.mp3", {});
  audio.pauseAllEffects();
  EXPECT_TRUE(audio.areEffectsPaused());
  audio.resumeAllEffects();
  EXPECT_FALSE(audio.areEffectsPaused());
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(siren));
}

TEST(AudioEngine, InstalledBackendServesEveryCaller) {
  auto recorder = std::make_unique<engine::RecordingAudioEngine>();
  // The plain pointer is taken before ownership moves into the engine, so that the recorded calls
  // can still be read.
  auto* recording = recorder.get();
  auto previous = engine::setAudioEngine(std::move(recorder));
  ASSERT_NE(previous, nullptr);
  engine::audio().playEffect("SE_Horn.mp3", {});
  EXPECT_EQ(recording->count(Kind::PlayEffect, "SE_Horn.mp3"), 1u);

  // Installing nothing puts the silent backend in place rather than leaving none.
  auto mine = engine::setAudioEngine(nullptr);
  EXPECT_EQ(mine.get(), recording);
  EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(&engine::audio()), nullptr);
  // The silent backend answers 0, which the recorder never gives to a play in the tests above, and
  // it doesn't report music as playing even after a request.
  EXPECT_EQ(engine::audio().playEffect("x.mp3", {.loop = true}), 0u);
  engine::audio().playBackgroundMusic("tune.mp3", true);
  EXPECT_FALSE(engine::audio().isBackgroundMusicPlaying());
  // Puts the earlier backend back, since the installed one is shared by the whole process and
  // later tests would otherwise get the silent one.
  engine::setAudioEngine(std::move(previous));
}

}  // namespace
