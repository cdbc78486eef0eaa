/*
 * Drives the vehicle select screen through touches, key presses and advanced time, then checks
 * what it shows, stores and asks for. A typical test unlocks characters, calls open() to save one
 * and build the screen on it, pages with a swipe or key, lets the camera arrive with settle(), and
 * then reads the screen. Paging has two moments that the tests keep apart: input closes as soon as
 * a page starts, while the chosen character changes on arrival. Requests to leave the screen are
 * read back from gameScenes_, and sounds are counted with plays().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/PrivateUserDefault.h"
#include "Game/Sprites/PlayerSprite.h"
#include "Scenes/SelectScene.h"
#include "ScreenFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

namespace {

class SelectSceneTest : public ScreenFixture {
 protected:
  // Opens the screen on `character` (saved as the current one).
  SelectScene* open(int character) {
    // Saved before the scene is created, because the screen takes its starting page from the
    // stored character.
    PrivateUserDefault::setPlayerType(character);
    harness_.run(SelectScene::createScene());
    screen_ = harness_.find<SelectScene>({static_cast<int>(SceneTags::Select)});
    return screen_;
  }

  // A finger put down at `from` and moved by `dx`, left down.
  void swipe(int id, float fromX, float dx) {
    // Both points share one height, so the movement is purely horizontal. The caller has to end
    // the touch.
    harness_.touchBegan(id, {fromX, 160});
    harness_.touchMoved(id, {fromX + dx, 160});
  }

  // Waits for the camera to arrive.
  void settle() { advance(SelectLayer::kPagingDuration + 0.05); }

  SelectScene& screen() { return need(screen_, "select screen"); }
  SelectLayer& layer() { return need(screen().getLayer(), "select layer"); }
  template <typename T>
  T& child(int tag) {
    return need(screen().getChildByTag<T>(tag), "select screen child");
  }
  engine::MenuItem& selectButton() {
    return need(child<engine::Menu>(SelectScene::kSelectMenuTag)
                    .getChildByTag<engine::MenuItem>(SelectScene::kSelectButtonTag),
                "select button");
  }
  // Found by position, not by tag: the button must stay the first child of its menu.
  engine::MenuItem& backButton() {
    return need(dynamic_cast<engine::MenuItem*>(
                    child<engine::Menu>(SelectScene::kBackMenuTag).getChildren().front().get()),
                "back button");
  }
  // A button's position is in its menu's space, so the parent converts it to the world point to
  // tap. Finger 20 differs from the ids the swipes use, since a swiping finger may still be down.
  void press(engine::Node& button) {
    harness_.tap(20, need(button.getParent(), "menu").convertToWorldSpace(button.getPosition()));
  }

  // Not an owner: it points into the scene of the latest open(), and a test that outlives that
  // scene must hold it.
  SelectScene* screen_ = nullptr;
};

TEST_F(SelectSceneTest, TheStripStandsTenVehiclesApartWithTheChosenOneInFrontAndLarger) {
  open(4);
  ASSERT_EQ(layer().getVehicles().size(), 10u);
  const float base = layer().getBaseScale();
  EXPECT_GT(base, 0);
  for (const auto& [number, vehicle] : layer().getVehicles()) {
    SCOPED_TRACE(number);
    // Numbers start at 1, so vehicle 1 stands at 0 and vehicle 4 at 337.5.
    EXPECT_FLOAT_EQ(vehicle->getPositionX(), 112.5f * static_cast<float>(number - 1));
    EXPECT_FLOAT_EQ(vehicle->getScale(), base * (number == 4 ? 3.0f : 1.5f));
    // The same bit as the camera's flag checked below, which ties the strip to that camera.
    EXPECT_EQ(vehicle->getCameraMask(), 2u);
  }
  // The camera stands on the fourth vehicle: it comes out in the middle of the
  // window, just below half its height.
  const engine::Vec2 onScreen =
      need(layer().getCamera(), "camera").project(layer().getVehicles().at(4)->getPosition3D());
  EXPECT_NEAR(onScreen.x, 240, 0.01);
  EXPECT_NEAR(onScreen.y, 147.3, 0.5);
  EXPECT_EQ(need(layer().getCamera(), "camera").getCameraFlag(), 2u);
}

TEST_F(SelectSceneTest, ArrowsCountAndNameShowWhereTheStripStands) {
  struct Case {
    int character;
    bool left;
    bool right;
  };
  // Two unlocked here, yet the count reads 3 of 10: the first character counts without being
  // unlocked.
  unlock({2, 10});
  for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{10, true, false}}) {
    SCOPED_TRACE(c.character);
    open(c.character);
    EXPECT_EQ(child<engine::Sprite>(SelectScene::kLeftArrowTag).isVisible(), c.left);
    EXPECT_EQ(child<engine::Sprite>(SelectScene::kRightArrowTag).isVisible(), c.right);
    EXPECT_EQ(child<engine::Label>(SelectScene::kCountTag).getString(), "3/10");
    EXPECT_TRUE(selectButton().isEnabled());
    EXPECT_TRUE(child<engine::Sprite>(SelectScene::kNameTag).isVisible());
    EXPECT_FALSE(child<engine::Label>(SelectScene::kDistanceTag).isVisible());
  }
}

TEST_F(SelectSceneTest, ASwipeOfFiveUnitsPagesAndNothingPagesPastTheEnds) {
  struct Case {
    int character;
    float dx;
    int shown;
  };
  unlock({2, 3, 4, 5, 6, 7, 8, 9, 10});
  // A leftward swipe goes to the next number. Exactly 5 units is enough (5 by -5 gives 6) and 4.9
  // is not; 40 units still moves one page, and at 1 or 10 an outward swipe stays put.
  const Case cases[] = {
      {5, -5.0f, 6}, {5, 5.0f, 4},     {5, -4.9f, 5},  {5, 4.9f, 5},
      {1, 40.0f, 1}, {10, -40.0f, 10}, {1, -40.0f, 2}, {10, 40.0f, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.character << " by " << c.dx);
    open(c.character);
    swipe(1, 240, c.dx);
    harness_.touchEnded(1, {240 + c.dx, 160});
    settle();
    EXPECT_EQ(screen().getPlayerType(), c.shown);
    // The screen and the layer each report a number, and the two must agree once the camera rests.
    EXPECT_EQ(layer().getPage(), c.shown);
    EXPECT_TRUE(screen().getInputEnabled());
  }
}

TEST_F(SelectSceneTest, OneTouchPagesOnceAndTouchesWaitForTheCameraToArrive) {
  unlock({2, 3, 4});
  open(1);
  // Ten units already pass the threshold, so the page starts on the move, with the finger still
  // down.
  swipe(1, 300, -10);
  EXPECT_FALSE(screen().getInputEnabled());
  // The same finger goes on far to the left: still one page.
  harness_.touchMoved(1, {100, 160});
  harness_.touchMoved(1, {20, 160});
  // A second finger while the camera moves is refused.
  swipe(2, 300, -60);
  harness_.touchEnded(1, {20, 160});
  harness_.touchEnded(2, {240, 160});
  settle();
  EXPECT_EQ(screen().getPlayerType(), 2);
  EXPECT_TRUE(screen().getInputEnabled());
  EXPECT_EQ(plays("SE_Select.mp3"), 1u);
  // Once it has arrived a swipe works again.
  swipe(3, 300, -10);
  harness_.touchEnded(3, {290, 160});
  settle();
  EXPECT_EQ(screen().getPlayerType(), 3);
}

TEST_F(SelectSceneTest, ALockedCharacterShowsItsDistanceAndALockThatCannotBePressed) {
  unlock({2, 3, 4, 5});
  open(5);
  swipe(1, 300, -10);
  settle();
  ASSERT_EQ(screen().getPlayerType(), 6);
  EXPECT_FALSE(child<engine::Sprite>(SelectScene::kNameTag).isVisible());
  // Kept across the next page, so the screen must reuse this label and toggle it, not replace it.
  auto& distance = child<engine::Label>(SelectScene::kDistanceTag);
  EXPECT_TRUE(distance.isVisible());
  EXPECT_EQ(distance.getString(), "1000m");
  EXPECT_FALSE(selectButton().isEnabled());
  press(selectButton());
  EXPECT_TRUE(gameScenes_.empty());
  // Paging alone saves nothing: the stored character is still the one the screen opened on.
  EXPECT_EQ(PrivateUserDefault::getPlayerType(), 5);
  // The locked vehicle wears the grey look, the unlocked ones their own.
  const auto& vehicles = layer().getVehicles();
  const auto texture = [&](int n) {
    return need(vehicles.at(n)->getTexture(), "texture").getPath();
  };
  EXPECT_NE(texture(6).find("player_0_uv.png"), std::string::npos);
  EXPECT_NE(texture(5).find("player_5_uv.png"), std::string::npos);

  // Back onto an unlocked one: the name returns and the distance goes.
  swipe(2, 100, 10);
  settle();
  EXPECT_TRUE(child<engine::Sprite>(SelectScene::kNameTag).isVisible());
  EXPECT_FALSE(distance.isVisible());
  EXPECT_TRUE(selectButton().isEnabled());
}

TEST_F(SelectSceneTest, ASavedCharacterThatIsLockedLooksLockedAndAnUnknownOneIsTheFirst) {
  unlock({2});
  open(4);
  EXPECT_FALSE(child<engine::Sprite>(SelectScene::kNameTag).isVisible());
  EXPECT_EQ(child<engine::Label>(SelectScene::kDistanceTag).getString(), "500m");
  EXPECT_TRUE(child<engine::Label>(SelectScene::kDistanceTag).isVisible());
  EXPECT_FALSE(selectButton().isEnabled());
  // Just below the range, just above it, and negative: each falls back to 1.
  for (int saved : {0, 11, -3}) {
    open(saved);
    EXPECT_EQ(screen().getPlayerType(), 1) << saved;
    EXPECT_EQ(layer().getPage(), 1) << saved;
  }
}

TEST_F(SelectSceneTest, UnlockDistancesFollowTheMissionTable) {
  // Indexed by number minus one; the first character needs no distance.
  const int expected[] = {0, 200, 350, 500, 700, 1000, 1200, 1500, 1700, 2000};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(SelectScene::getUnlockDistance(n), expected[n - 1]) << n;
}

TEST_F(SelectSceneTest, SelectPressedWhileTheCameraMovesStoresTheCharacterThePageStartedFrom) {
  unlock({2, 3});
  open(2);
  swipe(1, 300, -10);
  harness_.touchEnded(1, {290, 160});
  step(5);
  press(selectButton());
  // The strip is heading for 3, but the character changes on arrival, so a press in between still
  // stores 2.
  EXPECT_EQ(PrivateUserDefault::getPlayerType(), 2);
  ASSERT_EQ(gameScenes_.size(), 1u);
  EXPECT_EQ(gameScenes_[0].mode, 0);
  EXPECT_FALSE(gameScenes_[0].isReturning);
  // Unlike back, which is disabled by its press, select stays enabled.
  EXPECT_TRUE(selectButton().isEnabled());
  EXPECT_EQ(plays("SE_Enter.mp3"), 1u);
}

TEST_F(SelectSceneTest, BackLeavesForTheTitleAndAPageUnderWayReachesNobodyAfterwards) {
  unlock({2});
  open(1);
  // Keeps the old scene alive after it is replaced; without it screen() and backButton() would
  // reach into freed nodes below.
  engine::RefPtr<engine::Scene> held(harness_.scene());
  swipe(1, 300, -10);
  press(backButton());
  ASSERT_EQ(gameScenes_.size(), 1u);
  EXPECT_TRUE(gameScenes_[0].isReturning);
  EXPECT_FALSE(backButton().isEnabled());
  advance(1.0);
  EXPECT_NE(harness_.scene(), held.get());
  // The screen left before the camera arrived: it never heard of the page.
  EXPECT_EQ(screen().getPlayerType(), 1);
  // The page sound belongs to the arrival, so an abandoned page is silent.
  EXPECT_EQ(plays("SE_Select.mp3"), 0u);
}

TEST_F(SelectSceneTest, KeysPageAndPressTheButtons) {
  unlock({2, 3});
  open(2);
  // Each name pages from 2 to 3, and Left restores 2 for the next round.
  for (const char* next : {"Right", "D", "Pad Right"}) {
    SCOPED_TRACE(next);
    EXPECT_TRUE(key(next));
    settle();
    EXPECT_EQ(screen().getPlayerType(), 3);
    EXPECT_TRUE(key("Left"));
    settle();
    EXPECT_EQ(screen().getPlayerType(), 2);
  }
  for (const char* previous : {"A", "Pad Stick Left"}) {
    EXPECT_TRUE(key(previous));
    settle();
    EXPECT_EQ(screen().getPlayerType(), 1) << previous;
    // Returns from 1 to 2, the start the next name expects.
    key("Right");
    settle();
  }
  // Onto a locked character the highlighted select is a lock: pressed through
  // the highlight it refuses, as it does a finger.
  key("Right");
  settle();
  // From 3 to 4, which was not unlocked.
  key("Right");
  settle();
  ASSERT_EQ(screen().getPlayerType(), 4);
  EXPECT_TRUE(key("Return"));
  EXPECT_TRUE(gameScenes_.empty());
  EXPECT_EQ(plays("SE_Enter.mp3"), 0u);
  key("Left");
  settle();
  EXPECT_TRUE(key("Space"));
  ASSERT_EQ(gameScenes_.size(), 1u);
  EXPECT_FALSE(gameScenes_[0].isReturning);
  // The character the strip came back to, not the locked one tried before.
  EXPECT_EQ(PrivateUserDefault::getPlayerType(), 3);
}

TEST_F(SelectSceneTest, EscapePressesBack) {
  open(1);
  EXPECT_TRUE(key("Escape"));
  ASSERT_EQ(gameScenes_.size(), 1u);
  EXPECT_TRUE(gameScenes_[0].isReturning);
}

TEST_F(SelectSceneTest, TheCurtainLiftsAndTheSelectTuneStartsOnArrival) {
  open(1);
  EXPECT_NE(screen().getChildByTag<engine::Sprite>(SelectScene::kCurtainTag), nullptr);
  EXPECT_EQ(audio_->count(engine::AudioCall::Kind::PlayMusic), 1u);
  advance(0.3);
  // Looked up directly because child() returns a reference and cannot express a node that is gone.
  EXPECT_EQ(screen().getChildByTag<engine::Sprite>(SelectScene::kCurtainTag), nullptr);
}

}  // namespace
