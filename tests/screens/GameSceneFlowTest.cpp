// The game scene's flow as a table: each row reaches a state through the
// screen's own events, makes one more, and names where the scene must be then.
// A move the flow does not allow is refused with an assertion line and leaves
// the scene, its overlays and the saved progress as they were.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "Common/PrivateUserDefault.h"
#include "Game/Layers/GameLayer.h"
#include "GameScreenFixture.h"
#include "Scenes/GameScene.h"
#include "engine/base/Log.h"

namespace {

using State = GameScene::State;

enum class Event {
  CurtainGone,      // the curtain's 1.65 s pass and the title wakes
  TitleTouched,     // a touch on the title beside its buttons
  PauseButton,      // the pause button's press (its bounce is skipped)
  Background,       // the application goes to the background
  ResumeButton,     // the pause overlay's resume button
  CountDownOver,    // the 3-2-1's three seconds pass
  Crash,            // the run controller kills the player
  NewBestCrash,     // the same, after a score that beats the stored best
  ResultDelay,      // the 1 s before the result screen passes
  PictureWritten,   // the held capture of the new best answers
  VideoButton,      // the result screen's continue button
  VideoWatched,     // the host reports the video watched to its end
  VideoClosed,      // the host reports the video closed
  Retry,            // the result screen's retry button
  StartGame,        // a start report from the title overlay
  ContinueGranted,  // a continue granted as a replay grants it, without a video
  StartWritten,     // setIsGameStart(true)
  StartCleared,     // setIsGameStart(false)
  OverWritten,      // setIsGameOver(true)
  OverCleared,      // setIsGameOver(false)
};

struct Row {
  const char* what;
  std::vector<Event> route;  // from a fresh scene
  State before;
  Event event;
  State after;
  bool refused = false;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.what;
}

class GameSceneFlowTest : public GameScreenFixture, public ::testing::WithParamInterface<Row> {
 protected:
  void play(Event event) {
    switch (event) {
      case Event::CurtainGone:
        waitForTitle();
        break;
      case Event::TitleTouched:
        startRun();
        break;
      case Event::PauseButton:
        game().pauseTouched();
        break;
      case Event::Background:
        // What start-up does when the application leaves the screen.
        if (game().getIsGameStart() && !game().getIsGameOver()) game().pauseGame();
        break;
      case Event::ResumeButton:
        game().resumeTouched();
        break;
      case Event::CountDownOver:
        advance(3.05);
        break;
      case Event::Crash:
        gameLayer().killPlayer();
        break;
      case Event::NewBestCrash:
        harness_.renderer().setCaptureResult(true);
        harness_.renderer().holdCaptures(true);
        game().updateScore(50);
        gameLayer().killPlayer();
        advance(0.6);
        break;
      case Event::ResultDelay:
        advance(1.05);
        break;
      case Event::PictureWritten:
        harness_.renderer().holdCaptures(false);
        step(2);
        break;
      case Event::VideoButton:
        game().restartGame();
        break;
      case Event::VideoWatched:
        videos_.finish();
        step(3);
        break;
      case Event::VideoClosed:
        videos_.close();
        step(3);
        break;
      case Event::Retry:
        game().retryGame();
        break;
      case Event::StartGame:
        game().startGame();
        break;
      case Event::ContinueGranted:
        game().onVideoDone(true);
        break;
      case Event::StartWritten:
        game().setIsGameStart(true);
        break;
      case Event::StartCleared:
        game().setIsGameStart(false);
        break;
      case Event::OverWritten:
        game().setIsGameOver(true);
        break;
      case Event::OverCleared:
        game().setIsGameOver(false);
        break;
    }
  }

  int overlays() const {
    int count = 0;
    for (int tag : {GameScene::kEndingTag, GameScene::kPauseTag, GameScene::kCountDownTag})
      count += child(tag) ? 1 : 0;
    return count;
  }
};

using E = Event;

const Row kRows[] = {
    {"curtain wakes the title", {}, State::Loading, E::CurtainGone, State::Title},
    {"title touch starts the run", {E::CurtainGone}, State::Title, E::TitleTouched, State::Running},
    {"pause button pauses",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::PauseButton,
     State::Paused},
    {"resume counts down",
     {E::CurtainGone, E::TitleTouched, E::PauseButton},
     State::Paused,
     E::ResumeButton,
     State::CountingDown},
    {"count-down ends in the run",
     {E::CurtainGone, E::TitleTouched, E::PauseButton, E::ResumeButton},
     State::CountingDown,
     E::CountDownOver,
     State::Running},
    {"pause during the count-down",
     {E::CurtainGone, E::TitleTouched, E::PauseButton, E::ResumeButton},
     State::CountingDown,
     E::Background,
     State::Paused},
    {"crash ends the run",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::Crash,
     State::Over},
    {"result after its delay",
     {E::CurtainGone, E::TitleTouched, E::Crash},
     State::Over,
     E::ResultDelay,
     State::Result},
    {"result waits for the new best's picture",
     {E::CurtainGone, E::TitleTouched, E::NewBestCrash},
     State::Over,
     E::ResultDelay,
     State::ResultDue},
    {"the written picture brings the result",
     {E::CurtainGone, E::TitleTouched, E::NewBestCrash, E::ResultDelay},
     State::ResultDue,
     E::PictureWritten,
     State::Result},
    {"video button shows a video",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay},
     State::Result,
     E::VideoButton,
     State::Video},
    {"video closed unfinished leaves the result",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay, E::VideoButton},
     State::Video,
     E::VideoClosed,
     State::Result},
    {"video watched grants the continue",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay, E::VideoButton},
     State::Video,
     E::VideoWatched,
     State::Continuing},
    {"video closed after it was watched counts down",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay, E::VideoButton, E::VideoWatched},
     State::Continuing,
     E::VideoClosed,
     State::CountingDown},
    {"background while the watched video shows",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay, E::VideoButton, E::VideoWatched},
     State::Continuing,
     E::Background,
     State::Paused},
    {"a replayed continue before the result screen",
     {E::CurtainGone, E::TitleTouched, E::Crash},
     State::Over,
     E::ContinueGranted,
     State::Continuing},
    {"the result's timer then finds no result to show",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ContinueGranted},
     State::Continuing,
     E::ResultDelay,
     State::Continuing},
    {"a second retry press does nothing",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay, E::Retry},
     State::Leaving,
     E::Retry,
     State::Leaving},
    {"retry leaves",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay},
     State::Result,
     E::Retry,
     State::Leaving},
    // Refused: reports that come where the flow has no move for them.
    {"no start before the title wakes", {}, State::Loading, E::StartGame, State::Loading, true},
    {"no crash on the title", {E::CurtainGone}, State::Title, E::Crash, State::Title, true},
    {"no second start",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::StartGame,
     State::Running,
     true},
    {"no resume without a pause",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay},
     State::Result,
     E::ResumeButton,
     State::Result,
     true},
    {"no retry from a run",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::Retry,
     State::Running,
     true},
    {"no continue before a crash",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::ContinueGranted,
     State::Running,
     true},
    {"a start written on the title runs",
     {E::CurtainGone},
     State::Title,
     E::StartWritten,
     State::Running},
    {"a start cleared in a run is refused",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::StartCleared,
     State::Running,
     true},
    {"an end written in a run ends it",
     {E::CurtainGone, E::TitleTouched},
     State::Running,
     E::OverWritten,
     State::Over},
    {"an end cleared on the result screen continues",
     {E::CurtainGone, E::TitleTouched, E::Crash, E::ResultDelay},
     State::Result,
     E::OverCleared,
     State::Continuing},
    {"an end written twice changes nothing",
     {E::CurtainGone, E::TitleTouched, E::Crash},
     State::Over,
     E::OverWritten,
     State::Over},
};

TEST_P(GameSceneFlowTest, MovesOnlyAsTheFlowAllows) {
  const Row& row = GetParam();
  showGame();
  for (Event event : row.route) play(event);
  ASSERT_EQ(game().getState(), row.before) << "reached " << GameSceneState::name(game().getState());

  const int trials = PrivateUserDefault::getGameTrials();
  const int overlaysBefore = overlays();
  const bool started = gameLayer().getIsStarted();
  engine::LogCapture log;
  play(row.event);
  EXPECT_EQ(game().getState(), row.after) << "went to " << GameSceneState::name(game().getState());
  EXPECT_EQ(log.contains("expected a move the flow allows"), row.refused);
  if (row.refused) {
    EXPECT_EQ(PrivateUserDefault::getGameTrials(), trials) << "a refused move booked a play";
    EXPECT_EQ(overlays(), overlaysBefore) << "a refused move changed the overlays";
    EXPECT_EQ(gameLayer().getIsStarted(), started) << "a refused move started the run";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, GameSceneFlowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& rowInfo) {
                           std::string name;
                           for (const char* c = rowInfo.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The flags the start-up and the overlays read follow from the state alone.
TEST(GameSceneStateTest, TheStartAndOverFlagsFollowFromTheState) {
  struct Case {
    State state;
    bool started;
    bool over;
  };
  const Case cases[] = {
      {State::Loading, false, false},     {State::Title, false, false},
      {State::Running, true, false},      {State::Paused, true, false},
      {State::CountingDown, true, false}, {State::Over, true, true},
      {State::ResultDue, true, true},     {State::Result, true, true},
      {State::Video, true, true},         {State::Continuing, true, false},
      {State::Leaving, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameSceneState::isGameStarted(c.state), c.started) << GameSceneState::name(c.state);
    EXPECT_EQ(GameSceneState::isGameOver(c.state), c.over) << GameSceneState::name(c.state);
  }
}

}  // namespace
