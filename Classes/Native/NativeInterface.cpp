/*
 * Forwards the game's requests to the host through the bridge functions, passing texts as C
 * strings and numbers unchanged. No state is kept, so the calls need no order among themselves.
 * Where there is nothing to forward, a method is empty or answers from what is known here.
 */
#include "Native/NativeInterface.h"

#include "Native/NativeInterface_Jni.h"
#include "engine/base/Device.h"

namespace HostExt {

void NativeInterface::launchUrl(const std::string& url) {
  // The pointer is valid only while the caller's string lives, so the bridge must be done with it
  // on return.
  launchUrlJNI(url.c_str());
}

void NativeInterface::launchTwitter(const std::string& text) {
  launchTwitterJNI(text.c_str());
}

void NativeInterface::launchTwitterWithImage(const std::string& text,
                                             const std::string& imagePath) {
  launchTwitterWithImageJNI(text.c_str(), imagePath.c_str());
}

void NativeInterface::launchReview() {
  launchReviewJNI();
}

// The ad rectangle and the display check exist on other platforms only.
void NativeInterface::attachAdRectangle() {}
bool NativeInterface::showsAdRectangle() {
  return engine::getTargetPlatform() == engine::TargetPlatform::Android;
}
void NativeInterface::confirmNeedToDisplayAd() {}
// Does not depend on confirmNeedToDisplayAd having been called.
bool NativeInterface::getNeedToDisplayAd() {
  return true;
}

void NativeInterface::showIconAd(int placement) {
  showIconAdJNI(placement);
}
void NativeInterface::showAdSplash(int kind) {
  showAdSplashJNI(kind);
}
void NativeInterface::showAdSplashEnding(int kind) {
  showAdSplashEndingJNI(kind);
}

void NativeInterface::leaderBoard() {
  rankingAllLeaderBoardJNI();
}
void NativeInterface::leaderBoardAndroid(int board) {
  rankingLeaderBoardJNI(board);
}
// Score comes first, then board; both are ints, so swapped arguments would still compile.
void NativeInterface::reportScoreAndroid(int score, int board) {
  rankingReportScoreJNI(score, board);
}
void NativeInterface::reportAchievementAndroid(int achievement) {
  rankingReportAchievementJNI(achievement);
}

void NativeInterface::sendStartTracking(int value) {
  sendStartTrackingJNI(value);
}
void NativeInterface::sendClearTracking(int value) {
  sendClearTrackingJNI(value);
}

}  // namespace HostExt
