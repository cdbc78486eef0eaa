/*
 * Drives SoundManager's music state and CommonFunction's sound helpers against a recording audio
 * engine, then compares the calls that reached it with the expected ones. Tests that start sounds
 * first open a ScratchStore, because the sound switch is read from the saved settings, and then a
 * RecordedAudio. SoundManager is a singleton, yet the expected results assume one that has played
 * nothing, so each table row that drives it gets its own RecordedAudio and fetches the instance
 * after that. The results rest on two pieces of manager state, the playing flag and the current
 * tag, which decide whether a start is passed on or ignored.
 */
#include "Game/Sound/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AudioTestSupport.h"
#include "Common/CommonFunction.h"
#include "Common/PrivateUserDefault.h"
#include "ScratchStore.h"

namespace {

using Kind = engine::AudioCall::Kind;

// Names the scratch folder after the running test. Call it only from within a test, since
// current_test_info() is null outside one.
std::string testName() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The music calls the backend saw, as (kind, file) in order.
std::vector<std::pair<Kind, std::string>> musicCalls(const engine::RecordingAudioEngine& audio) {
  std::vector<std::pair<Kind, std::string>> calls;
  // Effects are filtered out, and loop and gain are not copied, so the state cases compare only
  // the order of music calls and their files.
  for (const auto& call : audio.getCalls())
    if (call.kind == Kind::PlayMusic || call.kind == Kind::StopMusic ||
        call.kind == Kind::PauseMusic || call.kind == Kind::ResumeMusic)
      calls.emplace_back(call.kind, call.file);
  return calls;
}

TEST(SoundManager, StartsUnplayingWithNoTag) {
  RecordedAudio audio;
  SoundManager* manager = SoundManager::getInstance();
  EXPECT_EQ(SoundManager::getInstance(), manager);
  EXPECT_FALSE(manager->getIsBgmPlaying());
  EXPECT_EQ(manager->getCurrentTag(), -1);
}

TEST(SoundManager, StateRules) {
  using Tags = SceneTags;
  const std::pair<Kind, std::string> select{Kind::PlayMusic, "BGM_Select.mp3"};
  const std::pair<Kind, std::string> stop{Kind::StopMusic, ""};
  const std::pair<Kind, std::string> pause{Kind::PauseMusic, ""};
  const std::pair<Kind, std::string> resume{Kind::ResumeMusic, ""};
  // The tag is the number of the scene the manager should end on: Select is 1, InGame 2 and Clear
  // 3, while -1 means no tune was ever started.
  struct Case {
    const char* name;
    std::function<void(SoundManager&)> run;
    std::vector<std::pair<Kind, std::string>> calls;
    bool playing;
    int tag;
  };
  const Case cases[] = {
      {"the same tag twice plays once",
       [](SoundManager& m) {
         m.startBgm(Tags::Select);
         // Ignored because the tag matches and the flag says playing; both conditions are needed.
         m.startBgm(Tags::Select);
       },
       {select},
       true,
       1},
      {"the running tag ignores another character",
       [](SoundManager& m) {
         m.startBgm(Tags::InGame, 3, true);
         // The character is not part of the comparison, so changing it within a scene needs a
         // pause or stop first.
         m.startBgm(Tags::InGame, 4, true);
       },
       {{Kind::PlayMusic, "BGM_InGame_3.mp3"}},
       true,
       2},
      {"another tag replaces the tune",
       [](SoundManager& m) {
         m.startBgm(Tags::Select);
         // No StopMusic is expected in between: the new PlayMusic alone replaces the tune.
         m.startBgm(Tags::InGame, 8, true);
       },
       {select, {Kind::PlayMusic, "BGM_InGame_6.mp3"}},
       true,
       2},
      {"a pause makes the same tag start afresh",
       [](SoundManager& m) {
         m.startBgm(Tags::Select);
         // Pausing clears the playing flag but keeps the tag, so the next start issues a new
         // PlayMusic, not a ResumeMusic.
         m.pauseBgm();
         m.startBgm(Tags::Select);
       },
       {select, pause, select},
       true,
       1},
      {"a stop makes the same tag start afresh",
       [](SoundManager& m) {
         m.startBgm(Tags::Select);
         m.stopBgm();
         // The first stop cleared the flag, so this one never reaches the engine and only one
         // StopMusic is recorded.
         m.stopBgm();
         m.startBgm(Tags::Select);
       },
       {select, stop, select},
       true,
       1},
      {"stopping before any start does nothing",
       [](SoundManager& m) { m.stopBgm(); },
       {},
       false,
       -1},
      {"pause and resume reach the engine in every case",
       [](SoundManager& m) {
         // Unlike stopBgm, neither call looks at the flag first. Resuming also sets it, which
         // leaves the manager playing with tag -1.
         m.pauseBgm();
         m.resumeBgm();
       },
       {pause, resume},
       true,
       -1},
      {"a resumed tune is not started again",
       [](SoundManager& m) {
         m.startBgm(Tags::Clear);
         m.pauseBgm();
         // Sets the flag again while the tag is still 3, so the start that follows is taken as
         // already running.
         m.resumeBgm();
         m.startBgm(Tags::Clear);
       },
       {{Kind::PlayMusic, "BGM_Clear.mp3"}, pause, resume},
       true,
       3},
      {"resuming without a tune still marks one playing",
       [](SoundManager& m) {
         m.resumeBgm();
         // The flag is already true here, but tag -1 differs from Select's 1, so the tune does
         // start.
         m.startBgm(Tags::Select);
       },
       {resume, select},
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reusing one name for all cases works because ScratchStore empties its folder on creation and
    // removes it at the end of each pass.
    ScratchStore scratch(testName());
    RecordedAudio audio;
    SoundManager& manager = *SoundManager::getInstance();
    c.run(manager);
    EXPECT_EQ(musicCalls(*audio), c.calls);
    EXPECT_EQ(manager.getIsBgmPlaying(), c.playing);
    EXPECT_EQ(manager.getCurrentTag(), c.tag);
  }
}

TEST(SoundManager, MusicLoopsUnlessAskedNot) {
  ScratchStore scratch(testName());
  RecordedAudio audio;
  SoundManager::getInstance()->startBgm(SceneTags::Select);
  // Uses another scene than the first start, since a second Select would be ignored and leave only
  // one call to inspect.
  SoundManager::getInstance()->startBgm(SceneTags::InGame, 2, false);
  ASSERT_EQ(audio->count(Kind::PlayMusic), 2u);
  EXPECT_TRUE(audio->getCalls()[0].loop);
  EXPECT_FALSE(audio->getCalls()[1].loop);
}

// With the switch off the manager keeps its books but nothing sounds; turning
// the switch on does not start a tune it believes is running until it is stopped.
TEST(SoundManager, SwitchOffSilencesButKeepsTheBooks) {
  ScratchStore scratch(testName());
  RecordedAudio audio;
  SoundManager& manager = *SoundManager::getInstance();
  PrivateUserDefault::setSound(false);

  // The tag and flag are updated even though the switch keeps the call from the engine.
  manager.startBgm(SceneTags::InGame, 2, true);
  manager.resumeBgm();
  manager.ringPlayerSound(2);
  EXPECT_EQ(audio->count(Kind::PlayMusic), 0u);
  EXPECT_EQ(audio->count(Kind::ResumeMusic), 0u);
  EXPECT_EQ(audio->count(Kind::PlayEffect), 0u);
  EXPECT_TRUE(manager.getIsBgmPlaying());
  EXPECT_EQ(manager.getCurrentTag(), 2);

  PrivateUserDefault::setSound(true);
  // Still silent: tag 2 is marked as playing from the muted start, so this counts as a repeat.
  manager.startBgm(SceneTags::InGame, 2, true);
  EXPECT_EQ(audio->count(Kind::PlayMusic), 0u);

  // The title's toggle off and on again: off stops, so on starts the tune.
  PrivateUserDefault::setSound(false);
  // Stopping is not held back by the switch. It clears the flag, which is what lets the next start
  // through.
  manager.stopBgm();
  PrivateUserDefault::setSound(true);
  manager.startBgm(SceneTags::InGame, 2, true);
  EXPECT_EQ(audio->count(Kind::StopMusic), 1u);
  EXPECT_EQ(audio->count(Kind::PlayMusic, "BGM_InGame_2.mp3"), 1u);
}

TEST(SoundManager, TunesAndSignatureSoundsByCharacter) {
  struct Case {
    int playerType;
    const char* tune;
    const char* signature;
  };
  // The tune number is not the character number: 5 and 6 share the tunes of 1 and 2, and from 7 on
  // it is two lower, so 10 plays tune 8.
  const Case cases[] = {
      {1, "BGM_InGame_1.mp3", "SE_Siren.mp3"},
      {2, "BGM_InGame_2.mp3", "SE_Score.mp3"},
      {3, "BGM_InGame_3.mp3", "SE_Score.mp3"},
      {4, "BGM_InGame_4.mp3", "SE_Gang.mp3"},
      {5, "BGM_InGame_1.mp3", "SE_Siren.mp3"},
      {6, "BGM_InGame_2.mp3", "SE_Score.mp3"},
      {7, "BGM_InGame_5.mp3", "SE_Bell.mp3"},
      {8, "BGM_InGame_6.mp3", "SE_Hero.mp3"},
      {9, "BGM_InGame_7.mp3", "SE_Telepathy.mp3"},
      {10, "BGM_InGame_8.mp3", "SE_Coin.mp3"},
      {0, "", ""},
      {11, "", ""},
  };
  ScratchStore scratch(testName());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerType);
    // Has to be renewed for each row: with the manager's state carried over, every InGame start
    // after the first would be ignored.
    RecordedAudio audio;
    SoundManager::getInstance()->startBgm(SceneTags::InGame, c.playerType, true);
    SoundManager::getInstance()->ringPlayerSound(c.playerType);
    // Characters 0 and 11 count as well: their calls still reach the engine, with an empty file
    // name.
    ASSERT_EQ(audio->getCalls().size(), 2u);
    EXPECT_EQ(audio->getCalls()[0].kind, Kind::PlayMusic);
    EXPECT_EQ(audio->getCalls()[0].file, c.tune);
    EXPECT_EQ(audio->getCalls()[1].kind, Kind::PlayEffect);
    EXPECT_EQ(audio->getCalls()[1].file, c.signature);
    EXPECT_FALSE(audio->getCalls()[1].loop);
  }
}

TEST(SoundManager, TunesByScreen) {
  // The character matters only for InGame; the other two scenes have one tune each. Values 0 and 4
  // lie just outside the known tags and give an empty name.
  EXPECT_EQ(SoundManager::getFileName(SceneTags::Select, 4), "BGM_Select.mp3");
  EXPECT_EQ(SoundManager::getFileName(SceneTags::Clear, 4), "BGM_Clear.mp3");
  EXPECT_EQ(SoundManager::getFileName(SceneTags::InGame, 4), "BGM_InGame_4.mp3");
  EXPECT_EQ(SoundManager::getFileName(static_cast<SceneTags>(0), 1), "");
  EXPECT_EQ(SoundManager::getFileName(static_cast<SceneTags>(4), 1), "");
}

TEST(CommonFunctionAudio, PlaysAreGatedBySoundSwitchAndStopsAreNot) {
  ScratchStore scratch(testName());
  RecordedAudio audio;

  const engine::EffectId once = CommonFunction::myEffectPlayWithFile("SE_Horn.mp3");
  const engine::EffectId looped = CommonFunction::myEffectPlayWithFile("SE_Turn.mp3", true);
  CommonFunction::myBackgroundMusicPlayWithFile("BGM_Select.mp3");
  // Zero is what a muted play returns, so a real effect id must be above it.
  EXPECT_GT(once, 0u);
  EXPECT_GT(looped, 0u);
  EXPECT_NE(once, looped);
  const auto& calls = audio->getCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(calls[0].loop);
  EXPECT_EQ(calls[0].value, 1.0f);  // full gain
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls[2].kind, Kind::PlayMusic);
  EXPECT_FALSE(calls[2].loop);

  PrivateUserDefault::setSound(false);
  // Emptied so that the checks below see only what happens after switching off.
  audio->clearCalls();
  EXPECT_EQ(CommonFunction::myEffectPlayWithFile("SE_Horn.mp3"), 0u);
  EXPECT_EQ(CommonFunction::myEffectPlayWithFile("SE_Turn.mp3", true), 0u);
  CommonFunction::myBackgroundMusicPlayWithFile("BGM_Select.mp3", true);
  EXPECT_TRUE(audio->getCalls().empty());

  // Switching off must still be able to silence what already plays.
  CommonFunction::stopEffect(looped);
  CommonFunction::stopAllMyEffects();
  CommonFunction::stopBackPlayMusic();
  EXPECT_FALSE(audio->isEffectPlaying(looped));
  EXPECT_EQ(audio->count(Kind::StopEffect), 1u);
  // The muted plays left no entries, so the first recorded call is the stop, carrying the looped
  // effect's id.
  EXPECT_EQ(audio->getCalls()[0].id, looped);
  EXPECT_EQ(audio->count(Kind::StopAllEffects), 1u);
  EXPECT_EQ(audio->count(Kind::StopMusic), 1u);
}

}  // namespace
