#pragma once
// The game's only way to the host application: sharing, store review,
// advertisement placements, leaderboards and tracking. Operations without a
// host counterpart on this platform do nothing (or answer a constant), so that
// callers use one interface everywhere. The game calls these on its main thread.

#include <string>

namespace HostExt {

// The icon advertisement placements the game asks for, by the screen showing.
namespace IconAdPlacement {
enum Code : int { kPlaying = 0, kResult = 2, kPause = 3 };
}

class NativeInterface {
 public:
  static void launchUrl(const std::string& url);
  static void launchTwitter(const std::string& text);
  static void launchTwitterWithImage(const std::string& text, const std::string& imagePath);
  static void launchReview();

  static void attachAdRectangle();
  // Whether the host lays its rectangle advertisement over the result screen's
  // frame (the phone's does; the desktop host has none).
  static bool showsAdRectangle();
  static void confirmNeedToDisplayAd();
  static bool getNeedToDisplayAd();
  // An IconAdPlacement: what the host shows for each is its own.
  static void showIconAd(int placement);
  static void showAdSplash(int kind);
  static void showAdSplashEnding(int kind);

  static void leaderBoard();
  static void leaderBoardAndroid(int board);
  static void reportScoreAndroid(int score, int board);
  static void reportAchievementAndroid(int achievement);

  static void sendStartTracking(int value);
  static void sendClearTracking(int value);
};

}  // namespace HostExt
