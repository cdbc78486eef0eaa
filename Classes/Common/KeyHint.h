#pragma once
// The title's one line of keys for a desktop player's first runs.

class KeyHint {
 public:
  KeyHint() = delete;

  // The runs after which the player knows the keys.
  static constexpr int kRuns = 3;

  // Shown where keys are the way to play (a desktop without a touch screen)
  // until the player has played `kRuns` runs.
  static bool isShown(bool desktop, bool touchScreen, int runsPlayed);
  // The rule for this device and the saved progress.
  static bool isShownHere();
};
