// How a run's end hands over: what the result screen covers and when it comes,
// what reaches the host (on a stand-in virtual machine that records the
// bridge's calls), and that a video report after the scene went finds no one.

#include <gtest/gtest.h>

#include "Game/Layers/EndingLayer.h"
#include "Game/Layers/GameLayer.h"
#include "GameScreenFixture.h"
#include "RecordingHost.h"
#include "engine/scene/Director.h"

namespace {

using Strings = std::vector<std::string>;

class RunEndHandoverTest : public GameScreenFixture {
 protected:
  EndingLayer* result() const { return dynamic_cast<EndingLayer*>(child(GameScene::kEndingTag)); }

  engine::testing::RecordingHost host_;
};

TEST_F(RunEndHandoverTest, TheResultScreenComesASecondAfterTheCrashOverTheRunsOverlays) {
  showRun();
  advance(3);  // a few metres, so the run has a score to show
  const int runOverlays[] = {GameScene::kScoreTag, GameScene::kPauseMenuTag,
                             GameScene::kMissionIconTag, GameScene::kMissionLabelTag};
  for (int tag : runOverlays) {
    ASSERT_NE(child(tag), nullptr) << "tag " << tag;
    EXPECT_TRUE(child(tag)->isVisible()) << "tag " << tag;
  }

  gameLayer().killPlayer();
  step();
  EXPECT_FALSE(child(GameScene::kPauseMenuTag)->isVisible()) << "no pause during the crash";
  advance(0.95);
  EXPECT_EQ(result(), nullptr) << "the crash plays for a whole second first";
  advance(0.1);
  ASSERT_NE(result(), nullptr);
  for (int tag : runOverlays)
    EXPECT_FALSE(child(tag)->isVisible()) << "tag " << tag << " shows through the result";
}

TEST_F(RunEndHandoverTest, AVisitReportsItsStartItsNewBestAndOpensTheBoardsFromTheResult) {
  showRun();
  EXPECT_EQ(host_.callsTo("sendStartTracking"), Strings{"sendStartTracking(1)"});
  advance(5);
  host_.clear();
  gameLayer().killPlayer();
  const int score = game().getScore();
  ASSERT_GT(score, 0);
  advance(1.4);
  EXPECT_EQ(host_.callsTo("reportScore"), Strings{"reportScore(" + std::to_string(score) + ", 1)"});

  ASSERT_NE(result(), nullptr);
  result()->rankingTouched();
  EXPECT_EQ(host_.callsTo("showAllLeaderBoard"), Strings{"showAllLeaderBoard()"});
}

TEST_F(RunEndHandoverTest, ARetriedVisitDoesNotReportAStartAgain) {
  showGame(true);
  waitForTitle();
  startRun();
  EXPECT_TRUE(host_.callsTo("sendStartTracking").empty());
}

TEST_F(RunEndHandoverTest, AVideoReportAfterTheSceneWentFindsNoDelegate) {
  showRun();
  crash();
  ASSERT_NE(result(), nullptr);
  game().restartGame();
  ASSERT_EQ(videos_.getDelegate(), &game()) << "the video was asked for by the scene";

  // Something may keep the scene past its exit (a pending callback, a capture):
  // leaving the screen, not being destroyed, is what ends its claim.
  auto& director = engine::Director::getInstance();
  const engine::RefPtr<engine::Scene> kept(director.getRunningScene());
  director.replaceScene(engine::Scene::create());
  step(2);
  EXPECT_EQ(videos_.getDelegate(), nullptr);
  videos_.finish();  // must reach nothing that is gone
  videos_.close();
  step(3);
}

}  // namespace
