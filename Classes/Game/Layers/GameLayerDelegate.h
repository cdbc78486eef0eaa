#pragma once
// What the game layer tells the game scene about its run.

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
};
