#pragma once
// What the title overlay tells the game scene.

class StartingDelegate {
 public:
  virtual ~StartingDelegate() = default;
  // The sound toggle was pressed; `on` is the new setting.
  virtual void soundTouched(bool on) = 0;
  // The player touched the title to start the run.
  virtual void startGame() = 0;
};

// What the pause overlay tells the game scene.
class PauseDelegate {
 public:
  virtual ~PauseDelegate() = default;
  virtual void resumeTouched() {}
};
