/*
 * Checks the result screen after a run: which rows, buttons, card and falling pieces each outcome
 * brings, and when its menu starts to take presses. The fixture puts a fresh layer into a scene of
 * its own and hands it a delegate that logs requests, so a test reads the outcome from the layer's
 * tagged children, the log and the counted sounds. The layer's content also depends on stored
 * progress, the device language and the screenshot file, so tests set those before building it.
 * The card choice is tested apart, as a static function that needs no screen.
 */
#include "Assets/AssetNames.h"
#include "Game/Layers/EndingLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "Common/PrivateUserDefault.h"
#include "GameScreenFixture.h"
#include "engine/base/Device.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"

namespace {

// Writes down what the buttons asked for.
class Requests : public EndingDelegate {
 public:
  // The entries keep the order of the calls and add up over all the screens one test shows, so an
  // exact comparison also catches a request made twice.
  std::vector<std::string> log;
  void twitterTouched() override { log.push_back("share"); }
  void rankingTouched() override { log.push_back("ranking"); }
  void retryGame() override { log.push_back("retry"); }
  void displayRewardScene() override { log.push_back("reward"); }
  // Logged as "video", because this is the request behind the continue offer; the plain retry
  // button arrives through retryGame.
  void restartGame() override { log.push_back("video"); }
};

class EndingLayerTest : public GameScreenFixture {
 protected:
  // Builds the layer with the given outcome and sets its delegate before the scene is shown. The
  // scene holds the layer as a child, so the returned reference is good only while that scene
  // lives.
  EndingLayer& showResult(int score, bool video, bool mission, bool best) {
    auto layer = EndingLayer::create(score, video, mission, best);
    if (!layer) {
      ADD_FAILURE() << "no result screen";
      // ADD_FAILURE only records the failure and carries on, and without a layer there is nothing
      // to return a reference to, so the process ends here.
      std::abort();
    }
    layer->setDelegate(&requests_);
    auto scene = engine::Scene::create();
    scene->addChild(layer, GameScene::kEndingTag, GameScene::kEndingTag);
    show(scene);
    return *layer;
  }
  // Gives the tags in the order of the menu's children. The caller compares whole vectors, so a
  // button that is missing, extra or out of order fails.
  static std::vector<int> buttonTags(const EndingLayer& layer) {
    std::vector<int> tags;
    for (const auto& button : layer.getChildByTag(EndingLayer::kMenuTag)->getChildren())
      tags.push_back(button->getTag());
    return tags;
  }
  Requests requests_;
};

TEST_F(EndingLayerTest, EachOutcomeShowsItsRowsAndButtons) {
  struct Case {
    const char* name;
    bool video, mission, best;
    bool confetti, rewardText, videoOffer;
    std::vector<int> buttons;
  };
  // A completed mission outranks the rest: the first row has a video to offer and a new best, yet
  // expects no confetti and no offer, just the reward text and a single reward button. Without a
  // mission the three usual buttons stay, confetti follows the best flag and the offer follows the
  // video flag.
  const Case cases[] = {
      {"mission and best", true, true, true, false, true, false, {EndingLayer::kRewardTag}},
      {"no mission, no best, video",
       true,
       false,
       false,
       false,
       false,
       true,
       {EndingLayer::kTwitterTag, EndingLayer::kRetryTag, EndingLayer::kRankingTag}},
      {"no mission, no video",
       false,
       false,
       false,
       false,
       false,
       false,
       {EndingLayer::kTwitterTag, EndingLayer::kRetryTag, EndingLayer::kRankingTag}},
      {"best without mission",
       false,
       false,
       true,
       true,
       false,
       false,
       {EndingLayer::kTwitterTag, EndingLayer::kRetryTag, EndingLayer::kRankingTag}},
  };
  // A screenshot of the best run is there to be shown.
  std::filesystem::copy_file(std::string(TARMAQUEST_ASSET_DIR) + "/images/main_gameimage.png",
                             writable() / AssetNames::kBestScreenshot,
                             std::filesystem::copy_options::overwrite_existing);
  PrivateUserDefault::setMissionDone(1);
  for (const Case& c : cases) {
    EndingLayer& layer = showResult(90, c.video, c.mission, c.best);
    // Two updates are far too few to finish the confetti, which takes about a thousand, so a
    // screen with confetti must still be spawning below.
    step(2);
    EXPECT_EQ(layer.getIsBestEffect(), c.confetti) << c.name;
    EXPECT_EQ(layer.getIsSpawning(), c.confetti) << c.name;
    const engine::Node* frame = layer.getChildByTag(EndingLayer::kAdFrameTag);
    // The desktop host lays no advertisement over the frame: the best run's
    // picture is there whatever the outcome.
    EXPECT_NE(frame->getChildByTag(EndingLayer::kScreenshotTag), nullptr) << c.name;
    // The last row is shared: it holds the reward text, the video offer or neither, and in no case
    // here both.
    const engine::Node* row2 = layer.getFrame(2);
    EXPECT_EQ(row2->getChildByTag(EndingLayer::kRewardTextTag) != nullptr, c.rewardText) << c.name;
    EXPECT_EQ(row2->getChildByTag(EndingLayer::kVideoMenuTag) != nullptr, c.videoOffer) << c.name;
    EXPECT_EQ(buttonTags(layer), c.buttons) << c.name;
  }
}

// The phone's host covers the frame with its advertisement, so only a new
// best's picture shows there; elsewhere the frame is never empty while the
// game has something of its own to show.
TEST(EndingLayerFrame, TheCardFollowsTheHostsAdvertisement) {
  using Card = EndingLayer::FrameCard;
  struct Case {
    bool hostAdvert, newBest, bestPicture, riderLeft;
    Card card;
  };
  // With a host advertisement the picture needs both a new best and a picture file. Without one
  // the file alone decides, whether or not the best is new, and the next rider stands in when
  // there is no file but a rider is left to unlock.
  const Case cases[] = {
      {true, true, true, true, Card::BestPicture},  {true, false, true, true, Card::None},
      {true, true, false, true, Card::None},        {true, false, false, true, Card::None},
      {false, true, true, true, Card::BestPicture}, {false, false, true, false, Card::BestPicture},
      {false, false, false, true, Card::NextRider}, {false, true, false, true, Card::NextRider},
      {false, false, false, false, Card::None},
  };
  // The four flags print as digits on a failure, so 1011 means the second row: an advertisement,
  // no new best, a picture and a rider left.
  for (const Case& c : cases)
    EXPECT_EQ(EndingLayer::frameCard(c.hostAdvert, c.newBest, c.bestPicture, c.riderLeft), c.card)
        << c.hostAdvert << c.newBest << c.bestPicture << c.riderLeft;
}

// On the desktop: an earlier best's picture named as the best; without one,
// the rider the next mission unlocks and its distance, in the game's language.
TEST_F(EndingLayerTest, TheFrameShowsTheBestRunOrTheNextRiderToUnlock) {
  // A missing frame or label gives "(none)", so the comparison fails with a readable text instead
  // of following a null pointer.
  const auto text = [](const engine::Node* frame, int tag) {
    const auto* label = frame ? frame->getChildByTag<engine::Label>(tag) : nullptr;
    return label ? label->getString() : std::string("(none)");
  };
  // One mission done makes the second the next one: its target is 350 m and it unlocks rider 3,
  // the number being missions done plus two.
  PrivateUserDefault::setMissionDone(1);
  PrivateUserDefault::setBestScore(57);
  engine::setDeviceLanguageOverride("en");
  const engine::Node* frame =
      showResult(30, false, false, false).getChildByTag(EndingLayer::kAdFrameTag);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getChildByTag(EndingLayer::kScreenshotTag), nullptr);
  EXPECT_EQ(text(frame, EndingLayer::kFrameTextTag), "Next rider");
  EXPECT_EQ(text(frame, EndingLayer::kUnlockTextTag), "Reach 350m to unlock");
  EXPECT_NE(frame->getChildByTag(EndingLayer::kNextRiderTag), nullptr) << "rider 3's name plate";

  engine::setDeviceLanguageOverride("ja");
  frame = showResult(30, false, false, false).getChildByTag(EndingLayer::kAdFrameTag);
  EXPECT_EQ(text(frame, EndingLayer::kUnlockTextTag), "350m 走ると解放");

  // The picture must arrive only now: the two screens above expect the next rider, and once the
  // file exists the card shows the best run instead.
  std::filesystem::copy_file(std::string(TARMAQUEST_ASSET_DIR) + "/images/main_gameimage.png",
                             writable() / AssetNames::kBestScreenshot,
                             std::filesystem::copy_options::overwrite_existing);
  engine::setDeviceLanguageOverride("en");
  frame = showResult(30, false, false, false).getChildByTag(EndingLayer::kAdFrameTag);
  EXPECT_NE(frame->getChildByTag(EndingLayer::kScreenshotTag), nullptr);
  // The 57 is the stored best, not the 30 this run scored.
  EXPECT_EQ(text(frame, EndingLayer::kFrameTextTag), "Best 57m");
  EXPECT_EQ(frame->getChildByTag(EndingLayer::kNextRiderTag), nullptr);
  engine::setDeviceLanguageOverride("");
}

TEST_F(EndingLayerTest, TheRowsShowTheStoredBestAndTheMissionStillToDo) {
  struct Case {
    int missionsDone;
    bool mission;
    const char* target;  // null: the row is empty
  };
  // When the run has just completed a mission, the count already includes it and the row shows the
  // mission just done: 3 with the flag gives the third target, 500 m. Without the flag it shows
  // the one after: 8 gives the ninth, 2000 m. With 9 done and no flag nothing is left, so the row
  // is empty.
  const Case cases[] = {{0, false, "200m"},
                        {3, true, "500m"},
                        {8, false, "2000m"},
                        {9, false, nullptr},
                        {9, true, "2000m"}};
  PrivateUserDefault::setBestScore(345);
  for (const Case& c : cases) {
    PrivateUserDefault::setMissionDone(c.missionsDone);
    EndingLayer& layer = showResult(345, false, c.mission, true);
    auto* best = layer.getFrame(0)->getChildByTag<engine::Label>(EndingLayer::kBestScoreTag);
    ASSERT_TRUE(best) << c.missionsDone;
    EXPECT_EQ(best->getString(), "345m");
    auto* target = layer.getFrame(1)->getChildByTag<engine::Label>(EndingLayer::kMissionTag);
    if (c.target) {
      ASSERT_TRUE(target) << c.missionsDone;
      EXPECT_EQ(target->getString(), c.target) << c.missionsDone;
    } else {
      EXPECT_FALSE(target) << c.missionsDone;
      EXPECT_TRUE(layer.getFrame(1)->getChildren().empty());
    }
  }
}

TEST_F(EndingLayerTest, TheMenuTakesNoPressDuringItsFirstThreeTenthsOfASecond) {
  EndingLayer& layer = showResult(10, false, false, false);
  auto* menu = layer.getChildByTag<engine::Menu>(EndingLayer::kMenuTag);
  ASSERT_TRUE(menu);
  auto* retryItem = menu->getChildByTag(EndingLayer::kRetryTag);
  ASSERT_TRUE(retryItem);
  // The item's position is relative to the menu, while the tap needs a point in world space.
  const engine::Vec2 retry = menu->convertToWorldSpace(retryItem->getPosition());
  // The two waits straddle the limit: 0.27 s is just short of it, and 0.05 s more makes 0.32 s.
  advance(0.27);
  EXPECT_FALSE(menu->isVisible());
  harness_.tap(1, retry);
  EXPECT_TRUE(requests_.log.empty());
  advance(0.05);
  EXPECT_TRUE(menu->isVisible());
  harness_.tap(1, retry);
  EXPECT_EQ(requests_.log, (std::vector<std::string>{"retry"}));
  // One sound after two taps: the early tap was not only kept from the delegate, it was silent
  // too.
  EXPECT_EQ(plays("SE_Enter.mp3"), 1u);
  // Retry leaves the screen: a second press does not ask again.
  harness_.tap(1, retry);
  EXPECT_EQ(requests_.log.size(), 1u);
}

TEST_F(EndingLayerTest, ANewBestRainsExactly201PiecesOneEveryFifthUpdateThenStops) {
  EndingLayer& layer = showResult(10, false, false, true);
  // The first frames after entering: count the updates the effect has had.
  int updates = 0;
  // Finds the update that drops the first piece, so that the counts below start from a known point
  // in the five-update rhythm. The cap of ten ends the loop if no piece ever comes.
  while (layer.getSpawnCount() == 0 && updates < 10) {
    step();
    ++updates;
  }
  const int firstAt = updates;
  step(5);
  EXPECT_EQ(layer.getSpawnCount(), 2);
  // From 2 pieces, 198 more at five updates each make 200. Spawning must still be on here and go
  // off with the next piece, which pins the limit at exactly 201.
  step(5 * 198);
  EXPECT_EQ(layer.getSpawnCount(), 200);
  EXPECT_TRUE(layer.getIsSpawning());
  step(5);
  EXPECT_EQ(layer.getSpawnCount(), 201);
  EXPECT_FALSE(layer.getIsSpawning());
  // Time enough for twenty more pieces, were spawning still going on.
  step(5 * 20);
  EXPECT_EQ(layer.getSpawnCount(), 201);
  EXPECT_LE(firstAt, 6);
  // Every piece falls out at the bottom, then the effect stops.
  advance(8);
  EXPECT_EQ(layer.getEffectCount(), 0u);
  EXPECT_EQ(layer.getChildByTag(EndingLayer::kEffectTag), nullptr);
  EXPECT_FALSE(layer.isScheduled("bestEffect"));
}

TEST_F(EndingLayerTest, ButtonsWithoutADelegateOnlyPlayTheirSound) {
  EndingLayer& layer = showResult(10, true, false, false);
  // Replaces the delegate showResult has set, so the empty log at the end shows that nothing still
  // reaches the old one.
  layer.setDelegate(nullptr);
  // The handlers are called directly, so the menu's opening delay plays no part. Three sounds from
  // three calls show that no press blocks the next one.
  layer.tweetTouched();
  layer.rankingTouched();
  layer.restartTouched();
  EXPECT_EQ(plays("SE_Enter.mp3"), 3u);
  EXPECT_TRUE(requests_.log.empty());
}

}  // namespace
