#include "Scenes/GameScene.h"

#include <gtest/gtest.h>

#include <limits>

#include "App/AppDelegate.h"
#include "Common/MissionTable.h"
#include "Common/PrivateUserDefault.h"
#include "Game/Layers/ControllerSprite.h"
#include "Game/Layers/EndingLayer.h"
#include "Game/Layers/GameLayer.h"
#include "Game/Layers/ObjectsLayer.h"
#include "Game/Layers/PauseLayer.h"
#include "Game/Layers/SaveNotice.h"
#include "Game/Layers/StartingLayer.h"
#include "Game/Layers/VideoCardLayer.h"
#include "Game/Sound/SoundManager.h"
#include "GameScreenFixture.h"
#include "KeyPlayer.h"
#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/storage/SettingsStore.h"

namespace {

using engine::AudioCall;

// The lookups search afresh at each call and give null when the child is not there, because title,
// result and count-down come and go during a test.
class GameSceneTest : public GameScreenFixture {
 protected:
  StartingLayer* title() const {
    return game().getChildByTag<StartingLayer>(GameScene::kStartingTag);
  }
  EndingLayer* result() const { return game().getChildByTag<EndingLayer>(GameScene::kEndingTag); }
  engine::Label* countDown() const {
    return game().getChildByTag<engine::Label>(GameScene::kCountDownTag);
  }
  bool steeringLeft() const { return gameLayer().getManager()->getIsLeftButtonPressed(); }
  // Counts by type, not by tag, so a second overlay could not hide behind the first.
  std::size_t pauseOverlays() const {
    std::size_t count = 0;
    for (const auto& c : game().getChildren())
      if (dynamic_cast<PauseLayer*>(c.get())) ++count;
    return count;
  }
  // Where the left controller's area is sure to be.
  static constexpr engine::Vec2 kLeftArea{60, 60};
};

TEST_F(GameSceneTest, TheCurtainHidesTheWorldForOnePointSixFiveSecondsBeforeTheTitleWakes) {
  showGame();
  auto* curtain = gameLayer().getChildByTag(GameLayer::kCurtainTag);
  ASSERT_TRUE(curtain);
  StartingLayer* start = title();
  ASSERT_TRUE(start);
  // 1.62 s is just before the 1.65 s mark and the further 0.05 s, 1.67 in all, just after it.
  advance(1.62);
  EXPECT_TRUE(curtain->isVisible());
  EXPECT_FALSE(start->getIsActive());
  EXPECT_EQ(plays("SE_Start.mp3"), 0u);
  advance(0.05);
  EXPECT_FALSE(curtain->isVisible());
  EXPECT_TRUE(start->getIsActive());
  EXPECT_EQ(plays("SE_Start.mp3"), 1u);
}

// A desktop player is shown the keys at the title's bottom edge, with its
// buttons, for their first three runs; a touch screen never shows them.
TEST_F(GameSceneTest, TheTitleShowsTheKeysForTheFirstThreeRunsWithoutATouchScreen) {
  struct Case {
    int runsPlayed;
    bool touchScreen;
    bool shown;
  };
  const Case cases[] = {{0, false, true}, {2, false, true}, {3, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runsPlayed << " runs, touch screen " << c.touchScreen);
    PrivateUserDefault::setGameTrials(c.runsPlayed);
    engine::setHasTouchScreen(c.touchScreen);
    showGame();
    auto* hint = title()->getChildByTag<engine::Label>(StartingLayer::kKeyHintTag);
    EXPECT_FALSE(hint && hint->isVisible()) << "not before the title wakes";
    waitForTitle();
    EXPECT_EQ(hint && hint->isVisible(), c.shown);
    if (!hint) continue;
    const engine::Rect box = hint->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), harness_.director().getWinSize().width);
    EXPECT_GE(box.getMinY(), 0);
    EXPECT_LT(box.getMaxY(), 30) << "at the bottom edge, below the start mark";
  }
  engine::setHasTouchScreen(false);
}

TEST_F(GameSceneTest, EachCharacterSetsOffWithItsOwnSound) {
  struct Case {
    int character;
    const char* sound;  // null: none
  };
  const Case cases[] = {
      {1, "SE_Start.mp3"}, {7, "SE_BicycleStart.mp3"}, {5, "SE_BicycleStart.mp3"}, {9, nullptr}};
  for (const Case& c : cases) {
    // Without this the sounds of the characters before would be counted again.
    audio_->clearCalls();
    PrivateUserDefault::setPlayerType(c.character);
    showGame();
    waitForTitle();
    const std::size_t starts = plays("SE_Start.mp3") + plays("SE_BicycleStart.mp3");
    EXPECT_EQ(starts, c.sound ? 1u : 0u) << c.character;
    if (c.sound) {
      EXPECT_EQ(plays(c.sound), 1u) << c.character;
    }
  }
}

TEST_F(GameSceneTest, TheTitleIgnoresTouchesUntilItWakesThenStartsOnATouchBesideItsButtons) {
  showGame();
  StartingLayer* start = title();
  ASSERT_TRUE(start);
  auto* kart = start->getChildByTag<engine::Menu>(StartingLayer::kKartMenuTag);
  ASSERT_TRUE(kart);
  EXPECT_FALSE(kart->isVisible());
  harness_.tap(1, {240, 200});
  advance(0.2);
  EXPECT_TRUE(title());
  EXPECT_FALSE(game().getIsGameStart());

  waitForTitle();
  EXPECT_TRUE(kart->isVisible());
  // The sound toggle flips the setting and does not start the run.
  auto* soundMenu = start->getChildByTag<engine::Menu>(StartingLayer::kSoundMenuTag);
  ASSERT_TRUE(soundMenu && !soundMenu->getChildren().empty());
  const engine::Vec2 toggle = soundMenu->getChildren().front()->getPosition();
  harness_.tap(1, toggle);
  advance(0.2);
  EXPECT_FALSE(PrivateUserDefault::getSound());
  EXPECT_FALSE(game().getIsGameStart());

  startRun();
  EXPECT_FALSE(title());
  EXPECT_TRUE(game().getIsGameStart());
  EXPECT_TRUE(gameLayer().getIsStarted());
  EXPECT_TRUE(child(GameScene::kScoreTag)->isVisible());
  EXPECT_TRUE(child(GameScene::kPauseMenuTag)->isVisible());
}

TEST_F(GameSceneTest, TurningTheSoundBackOnPlaysTheTuneEvenWhenTheGameStartedSilent) {
  // Stored before the scene exists, so that the game starts silent and the music call below can
  // only come from soundTouched.
  PrivateUserDefault::setSound(false);
  showGame();
  waitForTitle();
  EXPECT_EQ(audio_->count(AudioCall::Kind::PlayMusic), 0u);
  game().soundTouched(true);
  EXPECT_EQ(audio_->count(AudioCall::Kind::PlayMusic, "BGM_InGame_1.mp3"), 1u);
}

TEST_F(GameSceneTest, SteeringOnlyWhileTheRunTakesInputAndReleasingAlways) {
  showGame();
  waitForTitle();
  // Before the start the title takes the touch; the controller alone would
  // not steer either.
  gameLayer().touchBegan(0);
  EXPECT_FALSE(steeringLeft());
  auto* left = gameLayer().getChildByTag<ControllerSprite>(GameLayer::kLeftControllerTag);
  ASSERT_TRUE(left);
  // The controller is inactive while it is held; still active here means the press was not taken.
  EXPECT_TRUE(left->getIsActive());
  gameLayer().touchEnded(0);
  EXPECT_TRUE(left->getIsActive());

  startRun();
  harness_.touchBegan(2, kLeftArea);
  EXPECT_TRUE(steeringLeft());
  EXPECT_FALSE(left->getIsActive());
  harness_.touchEnded(2, kLeftArea);
  EXPECT_FALSE(steeringLeft());
  EXPECT_TRUE(left->getIsActive());

  // A dead player ends input, so the same touch that steered above now leaves both the flag and
  // the controller as they were.
  gameLayer().killPlayer();
  EXPECT_FALSE(gameLayer().getIsInputEnabled());
  harness_.touchBegan(2, kLeftArea);
  EXPECT_FALSE(steeringLeft());
  EXPECT_TRUE(left->getIsActive());
}

TEST_F(GameSceneTest, ThePauseOverlaySwallowsTouchesAndTheCountDownResumesTheRun) {
  showRun();
  // Three requests by two routes: the later ones find the run paused and add neither an overlay
  // nor a sound.
  game().pauseTouched();
  game().pauseTouched();
  game().pauseGame();
  EXPECT_EQ(pauseOverlays(), 1u);
  EXPECT_TRUE(gameLayer().isPaused());
  EXPECT_EQ(plays("SE_Pause.mp3"), 1u);
  harness_.touchBegan(2, kLeftArea);
  EXPECT_FALSE(steeringLeft());
  harness_.touchEnded(2, kLeftArea);
  // Even a press that got past the overlay does not steer a paused run.
  gameLayer().touchBegan(0);
  EXPECT_FALSE(steeringLeft());

  harness_.tap(3, PauseLayer::resumeButtonCentre(harness_.director().getWinSize()));
  EXPECT_EQ(pauseOverlays(), 0u);
  ASSERT_TRUE(countDown());
  EXPECT_EQ(countDown()->getString(), "3");
  // The extra 0.02 s puts each check just past a whole second: 1.02, 2.02 and 3.02.
  advance(1.02);
  EXPECT_EQ(countDown()->getString(), "2");
  advance(1.0);
  EXPECT_EQ(countDown()->getString(), "1");
  EXPECT_TRUE(gameLayer().isPaused());
  advance(1.0);
  EXPECT_FALSE(countDown());
  EXPECT_FALSE(gameLayer().isPaused());
  EXPECT_EQ(plays("SE_CountDown_1.mp3"), 3u);
  EXPECT_EQ(plays("SE_CountDown_2.mp3"), 1u);
  const float before = gameLayer().getManager()->getScrolled();
  advance(0.2);
  EXPECT_GT(gameLayer().getManager()->getScrolled(), before);
}

// The vehicle replays its engine sound every 5.027 s while it drives on; under
// the pause overlay it stays silent, and once the count-down is over the loop
// goes on where it stood.
TEST_F(GameSceneTest, APausedRunPlaysNoEngineSoundUntilItDrivesAgain) {
  // A road of the system's generator ends the run in a crash now and then
  // before the engine sounds again; this one is driven through.
  engine::SeededRandom seeded(1);
  const engine::ScopedRandomSource road(seeded);
  showRun();
  advance(0.5);
  const std::size_t atPause = plays("SE_Bike.mp3");
  ASSERT_GE(atPause, 1u);
  game().pauseTouched();
  advance(20);
  EXPECT_EQ(plays("SE_Bike.mp3"), atPause);
  game().resumeTouched();
  advance(3.05);
  EXPECT_EQ(plays("SE_Bike.mp3"), atPause) << "nothing yet under the count-down";
  advance(4.6);
  EXPECT_EQ(plays("SE_Bike.mp3"), atPause + 1);
}

TEST_F(GameSceneTest, PausingDuringTheCountDownKeepsTheRunStillUntilTheNextOne) {
  showRun();
  game().pauseTouched();
  game().resumeTouched();
  // The overlay is taken away by hand, so the one counted at the end comes from the second pause.
  game().removeChildByTag(GameScene::kPauseTag);
  advance(1.5);
  game().pauseTouched();
  EXPECT_FALSE(countDown());
  // The first count-down had 1.5 s left, so 3 s would have let the run go if pausing had not
  // cancelled it.
  advance(3);
  EXPECT_TRUE(gameLayer().isPaused());
  EXPECT_EQ(pauseOverlays(), 1u);
}

TEST_F(GameSceneTest, GoingToTheBackgroundPausesOnlyARunUnderWay) {
  AppDelegate app({});
  showGame();
  waitForTitle();
  app.applicationDidEnterBackground();
  EXPECT_EQ(pauseOverlays(), 0u);
  app.applicationWillEnterForeground();

  startRun();
  app.applicationDidEnterBackground();
  EXPECT_EQ(pauseOverlays(), 1u);
  EXPECT_TRUE(gameLayer().isPaused());
  app.applicationWillEnterForeground();
  step(2);
  EXPECT_EQ(pauseOverlays(), 1u);
  game().removeChildByTag(GameScene::kPauseTag);

  crash();
  app.applicationDidEnterBackground();
  EXPECT_EQ(pauseOverlays(), 0u);
  app.applicationWillEnterForeground();
}

TEST_F(GameSceneTest, AMissionIsReachedAtItsTargetAndBookedOnceEvenAfterAContinue) {
  // The first, a middle and the last mission: done + 1 is the one being tried, and reaching it
  // unlocks character done + 2. With 4 done, mission 5 unlocks character 6, and 7 must stay locked
  // even after the continue.
  for (int done : {0, 4, 8}) {
    PrivateUserDefault::setMissionDone(done);
    PrivateUserDefault::setGameTrials(0);
    // A best out of reach keeps this run from being a new best, which would hold the result back
    // for its picture.
    PrivateUserDefault::setBestScore(100000);
    audio_->clearCalls();
    showRun();
    const int target = game().getMissionScore();
    game().updateScore(target - 1);
    EXPECT_FALSE(game().getIsMissionAchieved()) << done;
    game().updateScore(target);
    EXPECT_TRUE(game().getIsMissionAchieved()) << done;
    EXPECT_GT(child(GameScene::kMissionIconTag)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(plays("SE_Peace.mp3"), 1u);

    crash();
    EXPECT_EQ(PrivateUserDefault::getMissionDone(), done + 1);
    EXPECT_TRUE(PrivateUserDefault::getPlayerUnlocked(done + 2));
    EXPECT_EQ(PrivateUserDefault::getGameTrials(), 1);
    ASSERT_TRUE(result());

    // The continued run is the same run: its end books nothing again.
    game().restartGame();
    watchVideo();
    advance(3.1);
    gameLayer().killPlayer();
    advance(1.4);
    EXPECT_EQ(PrivateUserDefault::getMissionDone(), done + 1) << done;
    EXPECT_FALSE(PrivateUserDefault::getPlayerUnlocked(done + 3)) << done;
    EXPECT_EQ(PrivateUserDefault::getGameTrials(), 1) << done;
  }
}

TEST_F(GameSceneTest, WithEveryMissionDoneNoneIsShownOrBooked) {
  PrivateUserDefault::setMissionDone(9);
  showRun();
  EXPECT_EQ(game().getMissionScore(), GameScene::kNoMission);
  EXPECT_FALSE(child(GameScene::kMissionLabelTag));
  EXPECT_FALSE(child(GameScene::kMissionIconTag));
  game().updateScore(5000);
  crash();
  EXPECT_EQ(PrivateUserDefault::getMissionDone(), 9);
}

TEST_F(GameSceneTest, ScoresNeverGoBackAndASecondEndChangesNothing) {
  showRun();
  game().updateScore(120);
  game().updateScore(80);
  EXPECT_EQ(game().getScore(), 120);
  game().updateScore(120);
  EXPECT_EQ(static_cast<engine::Label*>(child(GameScene::kScoreTag))->getString(), "120m");
  crash();
  EXPECT_EQ(PrivateUserDefault::getBestScore(), 120);
  EXPECT_TRUE(game().getIsBestScore());
  // The run is over, so the higher score may not raise the best and the second end may not count
  // another trial.
  game().updateScore(500);
  game().endGame(false);
  EXPECT_EQ(PrivateUserDefault::getGameTrials(), 1);
  EXPECT_EQ(PrivateUserDefault::getBestScore(), 120);
}

TEST_F(GameSceneTest, APlayCountAtItsLargestStaysThere) {
  PrivateUserDefault::setGameTrials(std::numeric_limits<int>::max());
  showRun();
  crash();
  EXPECT_EQ(PrivateUserDefault::getGameTrials(), std::numeric_limits<int>::max());
}

// The disk stops taking writes during a run that completes a mission: its end
// is held in memory, whole, the result screen and the next title say so, and
// the file keeps the state before the run.
TEST_F(GameSceneTest, ARunsEndTheDiskRefusesIsHeldWholeInMemoryAndTheScreensSaySo) {
  showGame();
  waitForTitle();
  EXPECT_FALSE(title()->getChildByTag(SaveNotice::kTag)) << "nothing has failed yet";
  startRun();
  game().updateScore(MissionTable::score(0) + 10);
  const std::filesystem::path folder = std::filesystem::path(store_.path()).parent_path();
  const std::filesystem::path away = folder.string() + "-away";
  std::filesystem::rename(folder, away);
  crash();
  std::filesystem::rename(away, folder);
  const auto* notice = dynamic_cast<engine::Label*>(result()->getChildByTag(SaveNotice::kTag));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->getString(), SaveNotice::kText);
  EXPECT_EQ(PrivateUserDefault::getMissionDone(), 1) << "the game goes on with what it booked";
  EXPECT_TRUE(PrivateUserDefault::getPlayerUnlocked(2));
  for (const char* key : {"GameTrials", "MissionDone", "PlayerUnlocked_2", "BestScore"})
    EXPECT_TRUE(PrivateUserDefault::isHeldInMemory(PrivateUserDefault::getKeyName(key))) << key;
  {
    engine::SettingsStore file(store_.path());
    EXPECT_EQ(file.getInt("Tarmaquest_GameTrials", 0), 0);
    EXPECT_EQ(file.getInt("Tarmaquest_MissionDone", 0), 0);
    EXPECT_FALSE(file.getBool("Tarmaquest_PlayerUnlocked_2", false));
  }
  showGame(true);
  waitForTitle();
  EXPECT_TRUE(title()->getChildByTag(SaveNotice::kTag));
}

// The crash's puffs rise while the crash plays and are gone from behind the
// see-through result screen, however long it stays; a continue's next crash
// has its puffs again. (The unsteered run meets the traffic by itself.)
TEST_F(GameSceneTest, TheCrashsPuffsShowUntilTheResultScreenComes) {
  const auto puffs = [this] {
    std::size_t count = 0;
    for (const auto& child : gameLayer().getObjectsLayer()->getChildren())
      count += child->getTag() == ObjectsLayer::kEffectTag;
    return count;
  };
  const auto driveIntoTheTraffic = [this] {
    for (int frame = 0; frame < 90 * 60 && !game().getIsGameOver(); ++frame) step();
    ASSERT_TRUE(game().getIsGameOver()) << "no crash within a minute";
  };
  showRun();
  driveIntoTheTraffic();
  std::size_t mostPuffs = 0;
  for (int frame = 0; frame < 80; ++frame) {
    step();
    mostPuffs = std::max(mostPuffs, puffs());
  }
  EXPECT_GT(mostPuffs, 0u) << "the crash plays with its puffs";
  advance(0.5);
  ASSERT_TRUE(result());
  EXPECT_EQ(puffs(), 0u);
  advance(3);
  EXPECT_EQ(puffs(), 0u) << "none while the result screen stays";

  game().restartGame();
  watchVideo();
  advance(3.1);
  driveIntoTheTraffic();
  advance(0.5);
  EXPECT_GT(puffs(), 0u) << "the continued run's crash has its puffs";
}

TEST_F(GameSceneTest, TheVideoOfferIsThereOnlyUntilItIsUsed) {
  showRun();
  crash();
  ASSERT_TRUE(result());
  EXPECT_TRUE(result()->getFrame(2)->getChildByTag(EndingLayer::kVideoMenuTag));
  game().restartGame();
  EXPECT_EQ(videos_.shown, 1);
  watchVideo();
  EXPECT_FALSE(result());
  EXPECT_FALSE(game().getIsGameOver());
  ASSERT_TRUE(countDown());
  advance(3.1);
  EXPECT_FALSE(countDown());
  EXPECT_TRUE(gameLayer().getIsInputEnabled());

  // The second end of the same run: its one continue is spent, so there is no offer and asking
  // directly shows no video.
  gameLayer().killPlayer();
  advance(1.4);
  ASSERT_TRUE(result());
  EXPECT_FALSE(result()->getFrame(2)->getChildByTag(EndingLayer::kVideoMenuTag));
  game().restartGame();
  EXPECT_EQ(videos_.shown, 1);
}

TEST_F(GameSceneTest, AVideoClosedBeforeItsEndLeavesTheOfferInPlace) {
  showRun();
  crash();
  // Kept to prove that the very same screen is still up, not a new one like it.
  EndingLayer* first = result();
  game().restartGame();
  videos_.close();
  step(3);
  EXPECT_EQ(result(), first);
  EXPECT_FALSE(countDown());
  EXPECT_TRUE(game().getCanContinue());
  game().restartGame();
  EXPECT_EQ(videos_.shown, 2);
  // A success reported after the close reaches nobody: still no continue.
  videos_.close();
  videos_.finish();
  step(3);
  EXPECT_EQ(result(), first);
  EXPECT_TRUE(game().getCanContinue());
}

// A video with no picture of its own gets the game's card over everything:
// its time left counts down, its close button asks the host to end the video,
// and the host's closed report takes the card away (the offer stays, as for
// any video closed before its end).
TEST_F(GameSceneTest, AStandInVideoShowsACardWhoseCloseEndsItEarly) {
  engine::setDeviceLanguageOverride("en");
  showRun();
  crash();
  EndingLayer* first = result();
  game().restartGame();
  videos_.report(3);
  auto* card = game().getChildByTag<VideoCardLayer>(GameScene::kVideoCardTag);
  ASSERT_TRUE(card);
  EXPECT_GT(card->getLocalZOrder(), first->getLocalZOrder());
  auto* seconds = card->getChildByTag<engine::Label>(VideoCardLayer::kSecondsTag);
  auto* title = card->getChildByTag<engine::Label>(VideoCardLayer::kTitleTag);
  engine::Node* bar = card->getChildByTag(VideoCardLayer::kBarFillTag);
  ASSERT_TRUE(seconds && title && bar);
  EXPECT_EQ(seconds->getString(), "3 s left");
  EXPECT_EQ(title->getString(), "Watch a video to continue");
  advance(1.05);
  EXPECT_EQ(seconds->getString(), "2 s left");
  EXPECT_NEAR(bar->getScaleX(), 0.65f, 0.02f);

  harness_.touchBegan(4, {240, 160});
  harness_.touchEnded(4, {240, 160});
  EXPECT_EQ(videos_.closedEarly, 0) << "the card itself is no button";
  harness_.tap(5, card->closePoint());
  EXPECT_EQ(videos_.closedEarly, 1);
  videos_.close();
  step(3);
  EXPECT_FALSE(game().getChildByTag(GameScene::kVideoCardTag));
  EXPECT_EQ(result(), first);
  EXPECT_TRUE(game().getCanContinue());
  engine::setDeviceLanguageOverride("");
}

TEST_F(GameSceneTest, AScreenshotAnsweredAfterTheSceneWentTouchesNothingDead) {
  showRun();
  EXPECT_TRUE(game().saveScreenshot());
  EXPECT_TRUE(gameLayer().getChildByTag(GameLayer::kTitleTag));
  // Holding a reference keeps the layer alive after its scene is replaced, so that it can still be
  // inspected.
  engine::RefPtr<GameLayer> layer(&gameLayer());
  show(engine::Scene::create());
  step(3);
  EXPECT_EQ(harness_.renderer().captureRequests().size(), 1u);
  EXPECT_FALSE(layer->getChildByTag(GameLayer::kTitleTag));
}

TEST_F(GameSceneTest, TheResultScreenWaitsForTheNewBestsPicture) {
  harness_.renderer().setCaptureResult(true);
  // The request stays unanswered, so the result is still missing after 2 s, longer than the 1.4 s
  // other tests wait after a death.
  harness_.renderer().holdCaptures(true);
  showRun();
  game().updateScore(50);
  crash();
  advance(2);
  ASSERT_EQ(harness_.renderer().captureRequests().size(), 1u);
  EXPECT_FALSE(result());
  harness_.renderer().holdCaptures(false);
  step(2);
  EXPECT_TRUE(result());
}

TEST_F(GameSceneTest, AFailedScreenshotLeavesNoOlderPictureToShare) {
  // An empty file is enough, as only its existence is checked; a failed capture must take it away
  // so that an earlier picture is not shared with this score.
  std::FILE* old = std::fopen((writable() / GameScene::kScreenshotFile).c_str(), "w");
  ASSERT_TRUE(old);
  std::fclose(old);
  harness_.renderer().setCaptureResult(false);
  showRun();
  game().updateScore(50);
  crash();
  EXPECT_FALSE(std::filesystem::exists(writable() / GameScene::kScreenshotFile));
}

// In the game's language, the score in metres.
TEST_F(GameSceneTest, TheShareTextNamesTheScoreAndTheGame) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "1234m走破！！ Android アプリゲーム「タルマクエスト」 #タルマクエスト"},
      {"en", "I drove 1234 m!! Android game: Tarmaquest #Tarmaquest"}};
  for (const auto& [language, text] : cases) {
    engine::setDeviceLanguageOverride(language);
    EXPECT_EQ(GameScene::shareText(1234), text) << language;
  }
  engine::setDeviceLanguageOverride("");
}

// The keyboard and the game controller as the desktop platform plays them.
class GameSceneKeysTest : public GameSceneTest {
 protected:
  engine::MenuItem* highlighted() {
    engine::Scene* scene = harness_.scene();
    return scene ? engine::MenuFocus::of(*scene).getFocused() : nullptr;
  }
  // The first button of the menu `tag` of `parent`.
  static engine::MenuItem* button(const engine::Node* parent, int tag) {
    const auto* menu = parent ? parent->getChildByTag<engine::Menu>(tag) : nullptr;
    if (!menu || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front().get());
  }
  engine::MenuItem* resultButton(int tag) {
    const auto* menu =
        result() ? result()->getChildByTag<engine::Menu>(EndingLayer::kMenuTag) : nullptr;
    return menu ? menu->getChildByTag<engine::MenuItem>(tag) : nullptr;
  }

  KeyPlayer keys_{harness_};
};

// From the title to a paused run and on again with keys alone: the highlight
// starts on GO! and Tab, Down and Left (off the road) move it to the other
// buttons; Return starts the run, and a steering key held through the
// title's fade steers from the run's first frame; the pause key pauses,
// where the steering keys leave the resume button alone and Space resumes.
TEST_F(GameSceneKeysTest, TitleRunPauseAndResumeByKeys) {
  showGame();
  waitForTitle();
  StartingLayer* start = title();
  ASSERT_TRUE(start);
  engine::MenuItem* go = button(start, StartingLayer::kStartMarkTag);
  engine::MenuItem* kart = button(start, StartingLayer::kKartMenuTag);
  engine::MenuItem* sound = button(start, StartingLayer::kSoundMenuTag);
  keys_.frames(1);
  EXPECT_EQ(highlighted(), go);
  const std::pair<const char*, engine::MenuItem*> moves[] = {{"Tab", kart},       {"Down", sound},
                                                             {"Shift+Tab", kart}, {"Left", go},
                                                             {"Right", kart},     {"Up", go}};
  for (const auto& [input, expected] : moves) {
    keys_.press(input);
    EXPECT_EQ(highlighted(), expected) << input;
  }
  EXPECT_TRUE(title()) << "no key but a press starts the run";
  EXPECT_FALSE(steeringLeft());

  keys_.press("Return");
  keys_.down("Left");
  keys_.frames(1);
  EXPECT_TRUE(title()) << "the title fades out first";
  EXPECT_FALSE(steeringLeft());
  keys_.advance(0.15);
  ASSERT_TRUE(game().getIsGameStart());
  EXPECT_TRUE(steeringLeft()) << "the key held as the run started steers at once";
  keys_.up("Left");
  keys_.frames(1);
  EXPECT_FALSE(steeringLeft());

  keys_.press("P");
  keys_.advance(0.3);
  ASSERT_EQ(pauseOverlays(), 1u);
  auto* overlay = game().getChildByTag<PauseLayer>(GameScene::kPauseTag);
  EXPECT_EQ(highlighted(), button(overlay, PauseLayer::kMenuTag));
  for (const char* steering : {"Right", "D", "Pad Right", "Pad Stick Right"}) {
    keys_.down(steering);
    keys_.frames(2);
    keys_.up(steering);
    keys_.frames(1);
  }
  EXPECT_EQ(pauseOverlays(), 1u) << "no steering key resumes";
  EXPECT_FALSE(countDown());
  keys_.down("Right");
  keys_.press("Space");
  keys_.frames(1);
  EXPECT_EQ(pauseOverlays(), 0u);
  ASSERT_TRUE(countDown());
  EXPECT_FALSE(gameLayer().getManager()->getIsRightButtonPressed()) << "not while counting down";
  keys_.advance(3.1);
  EXPECT_FALSE(countDown());
  EXPECT_TRUE(gameLayer().getManager()->getIsRightButtonPressed())
      << "the held key steers once the run drives again";
}

// The result screen is left by keys: the highlight starts on retry, which
// Return (or R) presses; after a mission it starts on the reward, and R has
// no retry to press.
TEST_F(GameSceneKeysTest, TheResultScreenRetriesByReturnAndByR) {
  for (const char* retry : {"Return", "R", "Pad A"}) {
    SCOPED_TRACE(retry);
    showRun();
    crash();
    ASSERT_TRUE(result());
    keys_.frames(1);
    EXPECT_EQ(highlighted(), resultButton(EndingLayer::kRetryTag));
    engine::Scene* before = harness_.scene();
    keys_.press("Escape");
    keys_.press(retry);
    keys_.advance(0.5);
    EXPECT_NE(harness_.scene(), before) << "a fresh game scene";
    EXPECT_EQ(plays("SE_Enter.mp3"), 1u);
    audio_->clearCalls();
  }
  PrivateUserDefault::setMissionDone(0);
  showRun();
  game().updateScore(game().getMissionScore());
  crash();
  keys_.frames(1);
  EXPECT_EQ(highlighted(), resultButton(EndingLayer::kRewardTag));
  EXPECT_FALSE(resultButton(EndingLayer::kRetryTag));
  engine::Scene* before = harness_.scene();
  keys_.press("R");
  keys_.advance(0.5);
  EXPECT_EQ(harness_.scene(), before);
  keys_.press("Return");
  keys_.advance(0.5);
  EXPECT_NE(harness_.scene(), before) << "the reward screen";
}

// Keys pressed while the screens change do nothing, then or after: a second
// Return during the retry's fade does not start the next title's run, and
// a key held through the fade holds nothing on the new title.
TEST_F(GameSceneKeysTest, KeysDuringAFadeDoNothing) {
  showRun();
  crash();
  keys_.press("Return");
  keys_.frames(2);
  ASSERT_TRUE(harness_.director().isInTransition());
  keys_.press("Return");
  keys_.press("Space");
  keys_.down("Left");
  keys_.advance(2.0);
  ASSERT_FALSE(harness_.director().isInTransition());
  ASSERT_TRUE(harness_.scene());
  auto* fresh = harness_.scene()->getChildByTag<GameScene>(GameScene::kSceneTag);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->getIsGameStart());
  EXPECT_TRUE(fresh->getChildByTag(GameScene::kStartingTag));
  EXPECT_EQ(plays("SE_Enter.mp3"), 1u) << "one press, one retry";
}

}  // namespace
