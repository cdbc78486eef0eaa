#pragma once
// What the game layer tells the game scene about its run.

#include "Game/Replay/RunRecording.h"

class GameLayerDelegate {
 public:
  virtual ~GameLayerDelegate() = default;
  // Once, when the curtain has gone after the screen appeared.
  virtual void onGameLayerIsLoaded() = 0;
  // Every driving step, with the run's score.
  virtual void updateScore(int score) = 0;
  // The traffic level has just risen.
  virtual void displayLevelChange() = 0;
  // The player was killed (always with false).
  virtual void endGame(bool flag) = 0;
  // A replay reached a stage of its recorded continue; the scene goes through
  // it as it did for the video.
  virtual void continueReplayed(RunContinue) {}
};
