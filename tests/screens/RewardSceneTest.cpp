/*
 * Plays the reward screen through its timed show and checks what stands on it at set moments: the
 * spinning box, the flash near 2.97 s that swaps it for the vehicle, then the name, the buttons
 * and the fanfare by 3.67 s. A test opens the scene on the harness, moves the clock with until,
 * and reads nodes by tag, sounds from the recording backend and scene changes from gameScenes_.
 * The last two tests leave the clock aside and call update themselves on a layer or on single
 * pieces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/PrivateUserDefault.h"
#include "Game/Sprites/PlayerSprite.h"
#include "Scenes/RewardEffectSprite.h"
#include "Scenes/RewardScene.h"
#include "ScreenFixture.h"
#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

namespace {

class RewardSceneTest : public ScreenFixture {
 protected:
  // Runs a new reward scene and finds it again by its tag. It does not set elapsed_ back, so a
  // test that opens a second screen has to do that first.
  RewardScene* open(int character) {
    harness_.run(RewardScene::createScene(character));
    screen_ = harness_.find<RewardScene>({static_cast<int>(SceneTags::Clear)});
    return screen_;
  }
  RewardScene& screen() { return need(screen_, "reward screen"); }
  RewardLayer& layer() { return need(screen().getLayer(), "reward layer"); }
  engine::Menu& menu(int tag) { return need(screen().getChildByTag<engine::Menu>(tag), "menu"); }
  // The item is the menu's first child, so the menu must already hold one; a first child of
  // another type ends the program through need.
  engine::MenuItem& button(int tag) {
    return need(dynamic_cast<engine::MenuItem*>(menu(tag).getChildren().front().get()), "button");
  }
  // Taps where the item stands, taking its position from the menu's space to the world's. The tap
  // is sent whether or not the button is enabled, which lets tests show that a disabled one does
  // nothing.
  void press(int tag) {
    engine::MenuItem& item = button(tag);
    harness_.tap(20, menu(tag).convertToWorldSpace(item.getPosition()));
  }
  // Steps until the screen has been on for `seconds` since it arrived.
  void until(double seconds) {
    advance(seconds - elapsed_);
    elapsed_ = seconds;
  }

  // Set by open and not owned: it must not be used once the scene has been replaced.
  RewardScene* screen_ = nullptr;
  // Counts only the time passed through until; direct calls to step and advance are not in it.
  double elapsed_ = 0;
};

TEST_F(RewardSceneTest, TheBoxSpinsSwellsAndGivesWayToTheVehicleUnderAFlash) {
  open(3);
  engine::Sprite3D& box = need(layer().getBox(), "box");
  PlayerSprite& vehicle = need(layer().getPlayer(), "vehicle");
  const float boxScale = box.getScale();
  EXPECT_TRUE(box.isVisible());
  EXPECT_FALSE(vehicle.isVisible());
  EXPECT_EQ(plays("SE_Present.mp3"), 1u);

  // The slow turn: a sixth of a turn a second.
  until(1.0);
  // A sixth of a turn a second is 60 degrees, or two thirds of a degree a frame, so the tolerance
  // of 1.5 allows about two frames.
  EXPECT_NEAR(box.getRotation3D().z, -60, 1.5);
  until(1.95);
  EXPECT_FLOAT_EQ(box.getScale(), boxScale);
  // From 2 s a turn every half second (the slow turn alone would be at -150
  // by now; a frame of the fast one is 8 degrees), then from 2.75 s the swell.
  until(2.5);
  // Two seconds of the slow turn make 120 degrees and half a second of the fast one a whole 360;
  // the tolerance of 20 is two and a half fast frames.
  EXPECT_NEAR(box.getRotation3D().z, -120 - 360, 20);
  EXPECT_FLOAT_EQ(box.getScale(), boxScale);
  until(2.9);
  EXPECT_GT(box.getScale(), boxScale);
  // Still no flash at 2.9 s, which together with the next check places its start between 2.9 and
  // 2.97 s.
  EXPECT_EQ(screen().getChildByTag(RewardScene::kCoverTag), nullptr);

  until(2.97);
  auto& flash = need(screen().getChildByTag<engine::Sprite>(RewardScene::kCoverTag), "flash");
  EXPECT_EQ(flash.getColor(), (engine::Color3B{240, 240, 240}));
  EXPECT_FALSE(box.isVisible());
  // The hidden box must not go on spinning and swelling unseen.
  EXPECT_EQ(box.getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(vehicle.isVisible());
  EXPECT_TRUE(stopped(lastId("SE_Present.mp3")));
  EXPECT_EQ(plays("SE_Fanfare.mp3"), 0u);
}

TEST_F(RewardSceneTest, ButtonsAppearAtTheRevealAndShareWaitsForTheScreenshot) {
  open(4);
  // The last of these times, 3.6 s, is just short of the reveal, and presses made at each of them
  // must lead nowhere.
  for (double t : {1.0, 3.0, 3.6}) {
    until(t);
    for (int tag :
         {RewardScene::kBackMenuTag, RewardScene::kSelectMenuTag, RewardScene::kShareMenuTag}) {
      EXPECT_FALSE(menu(tag).isVisible()) << t;
      EXPECT_FALSE(menu(tag).isEnabled()) << t;
    }
    press(RewardScene::kBackMenuTag);
    press(RewardScene::kSelectMenuTag);
  }
  EXPECT_TRUE(gameScenes_.empty());

  // The capture has to exist before the clock reaches the reveal, since the achievement line is
  // logged on the way to 3.67 s.
  engine::LogCapture log;
  until(3.67);
  EXPECT_TRUE(menu(RewardScene::kBackMenuTag).isEnabled());
  EXPECT_TRUE(menu(RewardScene::kSelectMenuTag).isEnabled());
  EXPECT_TRUE(menu(RewardScene::kShareMenuTag).isVisible());
  // Share is already shown here but stays disabled until the capture has been answered.
  EXPECT_FALSE(menu(RewardScene::kShareMenuTag).isEnabled());
  EXPECT_TRUE(need(screen().getChildByTag(RewardScene::kNameTag), "name").isVisible());
  EXPECT_EQ(screen().getChildByTag(RewardScene::kCoverTag), nullptr);
  EXPECT_EQ(plays("SE_Fanfare.mp3"), 1u);
  EXPECT_TRUE(log.contains("achievement : 4"));

  // The capture is asked 0.15 s later and answered (here as a failure) a frame after.
  until(3.78);
  EXPECT_TRUE(harness_.renderer().captureRequests().empty());
  EXPECT_FALSE(menu(RewardScene::kShareMenuTag).isEnabled());
  until(3.83);
  // Asserted rather than expected, because the next line reads the first request.
  ASSERT_EQ(harness_.renderer().captureRequests().size(), 1u);
  EXPECT_EQ(harness_.renderer().captureRequests()[0], writablePath() + "screenshot_reward.jpg");
  step(3);
  EXPECT_TRUE(menu(RewardScene::kShareMenuTag).isEnabled());
}

TEST_F(RewardSceneTest, SelectStoresTheNewCharacterAndBackReturnsWithoutIt) {
  struct Case {
    int pressed;
    bool isReturning;
    int stored;
  };
  for (const Case& c :
       {Case{RewardScene::kSelectMenuTag, false, 7}, Case{RewardScene::kBackMenuTag, true, 1}}) {
    // Each round starts from character 1, so the 1 expected after Back shows that character 7 was
    // not stored.
    PrivateUserDefault::setPlayerType(1);
    // The factory adds to this list in each round, and the single request expected below must be
    // this round's own.
    gameScenes_.clear();
    // The new screen starts at zero. With 3.7 left over from the first round, until(3.7) would
    // advance nothing and the press would meet a disabled button.
    elapsed_ = 0;
    open(7);
    until(3.7);
    press(c.pressed);
    EXPECT_FALSE(button(c.pressed).isEnabled());
    ASSERT_EQ(gameScenes_.size(), 1u);
    EXPECT_EQ(gameScenes_[0].isReturning, c.isReturning);
    EXPECT_EQ(PrivateUserDefault::getPlayerType(), c.stored);
  }
}

TEST_F(RewardSceneTest, KeysPressTheButtonsOnlyOnceTheyAreUsable) {
  open(8);
  until(3.0);
  for (const char* input : {"Return", "Escape", "S", "Pad A"}) EXPECT_FALSE(key(input)) << input;
  // The buttons are up by now but the screenshot is not answered, so the share key still finds
  // nothing to touch; by 4.0 s it does.
  until(3.7);
  EXPECT_FALSE(key("S"));
  until(4.0);
  EXPECT_TRUE(key("S"));
  // After the key's press and release the button is back at its normal size with no action left
  // running on it.
  EXPECT_EQ(button(RewardScene::kShareMenuTag).getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(button(RewardScene::kShareMenuTag).getScale(), 1.0f);
  EXPECT_TRUE(key("Pad A"));
  ASSERT_EQ(gameScenes_.size(), 1u);
  // The pad's button has acted as Select: the game is not entered as a return, and character 8 is
  // stored.
  EXPECT_FALSE(gameScenes_[0].isReturning);
  EXPECT_EQ(PrivateUserDefault::getPlayerType(), 8);
}

TEST_F(RewardSceneTest, TheFanfareStopsWhenTheScreenGoesAndNoStopReachesAnotherPlay) {
  open(2);
  until(3.7);
  const engine::EffectId present = lastId("SE_Present.mp3");
  const engine::EffectId fanfare = lastId("SE_Fanfare.mp3");
  // lastId answers 0 when the file was never played, so this makes sure the fanfare did start.
  ASSERT_GT(fanfare, 0u);
  EXPECT_FALSE(stopped(fanfare));
  press(RewardScene::kBackMenuTag);
  advance(0.5);
  EXPECT_TRUE(stopped(fanfare));
  // The present sound was stopped once, at the flash, and never again.
  std::size_t presentStops = 0;
  // Stops are counted by id, not by file, so a second stop of the finished sound would show up
  // here.
  for (const auto& call : audio_->getCalls())
    if (call.kind == engine::AudioCall::Kind::StopEffect && call.id == present) ++presentStops;
  EXPECT_EQ(presentStops, 1u);
}

TEST_F(RewardSceneTest, WithTheSoundOffNothingIsStopped) {
  // The fixture turns the sound on, so this must come after its constructor and before the scene
  // is built.
  PrivateUserDefault::setSound(false);
  open(2);
  until(3.7);
  press(RewardScene::kBackMenuTag);
  advance(0.5);
  EXPECT_EQ(plays("SE_Present.mp3"), 0u);
  // The show passes the flash and the exit, where the present sound and the fanfare are otherwise
  // stopped.
  EXPECT_EQ(audio_->count(engine::AudioCall::Kind::StopEffect), 0u);
}

TEST_F(RewardSceneTest, AScreenshotAnsweredAfterTheScreenWasReplacedReachesNobody) {
  open(5);
  until(3.83);
  ASSERT_EQ(harness_.renderer().captureRequests().size(), 1u);
  // The screen goes before the capture is answered; the answer must find nothing.
  harness_.run(engine::Scene::create());
  step(3);
  EXPECT_EQ(harness_.find<RewardScene>({static_cast<int>(SceneTags::Clear)}), nullptr);
}

TEST_F(RewardSceneTest, APictureLeftByAnEarlierRewardIsNotSharedAgain) {
  const std::string old = writablePath() + "screenshot_reward.jpg";
  // Written before the screen opens, as a picture from a previous visit would be. The capture here
  // fails, so nothing writes the file anew and its absence means the old one was deleted.
  std::ofstream(old) << "an earlier character";
  open(6);
  until(3.9);
  EXPECT_FALSE(std::filesystem::exists(old));
}

TEST_F(RewardSceneTest, ShareTextNamesTheCharacterInTheGamesLanguage) {
  struct Case {
    const char* language;
    int character;
    const char* text;
  };
  const Case cases[] = {
      {"ja", 3, "郵便屋さんゲット！！ Android アプリゲーム「タルマクエスト」 #タルマクエスト"},
      {"ja", 10, "おっさんゲット！！ Android アプリゲーム「タルマクエスト」 #タルマクエスト"},
      {"en", 3, "I got Postman!! Android game: Tarmaquest #Tarmaquest"},
  };
  for (const Case& c : cases) {
    engine::setDeviceLanguageOverride(c.language);
    EXPECT_EQ(RewardScene::getShareText(c.character), c.text) << c.language;
  }
  engine::setDeviceLanguageOverride("");
}

// The shower, driven update by update on a layer that is not on screen.
TEST_F(RewardSceneTest, APieceIsThrownEveryFifthUpdateAndTheOldestGoesOnceBelowTheView) {
  auto layer = RewardLayer::create(2);
  ASSERT_NE(layer, nullptr);
  layer->startPlayerAnimation();
  EXPECT_TRUE(layer->getIsEmitting());
  const float dt = 1.0f / 90.0f;
  // Four updates throw nothing and the fifth throws the first piece; ten more reach the tenth and
  // fifteenth, which makes three.
  for (int i = 1; i <= 4; ++i) layer->update(dt);
  EXPECT_TRUE(layer->getPieces().empty());
  layer->update(dt);
  ASSERT_EQ(layer->getPieces().size(), 1u);
  for (int i = 0; i < 10; ++i) layer->update(dt);
  ASSERT_EQ(layer->getPieces().size(), 3u);
  for (auto* piece : layer->getPieces()) {
    EXPECT_EQ(piece->getParent(), layer.get());
    EXPECT_EQ(piece->getCameraMask(), 2u);
    EXPECT_LT(piece->getGravity(), 0);
    EXPECT_GT(piece->getVelocity().z, 0);
  }

  // Only the oldest is looked at: a younger one below the view stays.
  layer->endPlayerAnimation();
  RewardEffectSprite* oldest = layer->getPieces()[0];
  RewardEffectSprite* second = layer->getPieces()[1];
  // Far below the view, but second in line, so the next update must leave all three in place.
  second->setPosition3D({0, 0, -5000});
  layer->update(dt);
  EXPECT_EQ(layer->getPieces().size(), 3u);
  oldest->setPosition3D({0, 0, -5000});
  // Holds the piece past its removal, so that its missing parent can still be read below.
  engine::RefPtr<RewardEffectSprite> kept(oldest);
  layer->update(dt);
  ASSERT_EQ(layer->getPieces().size(), 2u);
  EXPECT_EQ(layer->getPieces()[0], second);
  EXPECT_EQ(kept->getParent(), nullptr);
  // The second piece has now become the oldest and still lies below the view. It goes only in this
  // update, as one update removes no more than one piece.
  layer->update(dt);
  EXPECT_EQ(layer->getPieces().size(), 1u);

  // With the emitting over, the last one still falls out of the view and goes.
  for (int i = 0; i < 300 && !layer->getPieces().empty(); ++i) layer->update(dt);
  EXPECT_TRUE(layer->getPieces().empty());
}

TEST_F(RewardSceneTest, PiecesFlyUpAndOutwardsAndFallBack) {
  // Launch values differ from piece to piece, so the ranges are tried on fifty of them.
  for (int i = 0; i < 50; ++i) {
    auto piece = RewardEffectSprite::create();
    ASSERT_NE(piece, nullptr);
    // Gravity and launch speed both scale with h: 32h down and 8h along a path 75 degrees above
    // the horizontal. With h at 100 the upward speed is about 773, so the height is near 93 after
    // 0.25 s and near -827 after 1 s, whatever h is in sign.
    const float h = -piece->getGravity() / 32;
    EXPECT_GE(h, 50);
    EXPECT_LT(h, 200);
    const engine::Vec3 v = piece->getVelocity();
    EXPECT_NEAR(std::hypot(v.x, v.y, v.z), 8 * h, 0.01 * h);
    EXPECT_NEAR(std::atan2(v.z, std::hypot(v.x, v.y)) * 180 / 3.14159265, 75, 0.01);
    EXPECT_FLOAT_EQ(piece->getScale(), 10);
    EXPECT_TRUE(piece->getOpacity() == 255 || piece->getOpacity() == 204);
    const engine::Vec3 r = piece->getRotation3D();
    EXPECT_TRUE(r.x >= 0 && r.x < 90 && r.y >= 0 && r.y < 90 && r.z >= 0 && r.z < 90);
    // After 0.25 s it has risen; after 1 s it is below where it started.
    for (int k = 0; k < 25; ++k) piece->update(0.01f);
    EXPECT_GT(piece->getPositionZ(), 0);
    for (int k = 0; k < 75; ++k) piece->update(0.01f);
    EXPECT_LT(piece->getPositionZ(), 0);
  }
}

}  // namespace
