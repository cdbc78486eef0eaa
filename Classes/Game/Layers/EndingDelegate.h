#pragma once
// What the result screen's buttons ask of the game scene.

class EndingDelegate {
 public:
  virtual ~EndingDelegate() = default;
  virtual void twitterTouched() = 0;
  virtual void rankingTouched() = 0;
  virtual void retryGame() = 0;
  virtual void displayRewardScene() = 0;
  // Continue the run after watching a video.
  virtual void restartGame() = 0;
};
