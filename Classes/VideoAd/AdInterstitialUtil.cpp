/*
 * Turns recorded times into a yes or no for a full-screen ad. Each show method judges by one clock
 * reading, tests it against the thresholds for its own screen, and on a pass goes through askHost,
 * which restarts the 60 s window.
 */
#include "VideoAd/AdInterstitialUtil.h"

#include <ctime>

#include "Native/NativeInterface.h"

namespace {

// The host's interstitial kind for every placement of this game.
constexpr int kSplashKind = 1;
// The third result screen within the 60 s window shows one after all.
constexpr int kResultScreensBeforeForcing = 2;

AdInterstitialUtil* sharedInstance = nullptr;

bool atLeast(AdInterstitialUtil::Seconds now, AdInterstitialUtil::Seconds since, double threshold) {
  // The bound is inclusive: with a threshold of 60, a gap of 60 passes and 59 does not. A clock
  // set back gives a negative gap, which fails.
  return static_cast<double>(now - since) >= threshold;
}

}  // namespace

AdInterstitialUtil* AdInterstitialUtil::getInstance() {
  if (!sharedInstance) {
    sharedInstance = new AdInterstitialUtil();
    sharedInstance->init();
  }
  return sharedInstance;
}

void AdInterstitialUtil::destroyInstance() {
  delete sharedInstance;
  sharedInstance = nullptr;
}

bool AdInterstitialUtil::init() {
  lastTime = 0;
  hideTime = 0;
  count = 0;
  return true;
}

void AdInterstitialUtil::setWallClock(WallClock clock) {
  wallClock = std::move(clock);
}

AdInterstitialUtil::Seconds AdInterstitialUtil::now() const {
  return wallClock ? wallClock() : static_cast<Seconds>(std::time(nullptr));
}

void AdInterstitialUtil::recordLaunchTime() {
  launchTime = now();
  debugTime(launchTime, "launch");
  // Left at 0, hideTime would let an epoch clock pass the 180 s check before the game was ever
  // hidden.
  hideTime = launchTime;
}

void AdInterstitialUtil::recordLastTime() {
  lastTime = now();
  debugTime(lastTime, "last");
  count = 0;
}

void AdInterstitialUtil::recordHideTime() {
  hideTime = now();
  debugTime(hideTime, "hide");
}

// Silent in this build; a tracing build logs the times here.
void AdInterstitialUtil::debugTime(Seconds, const char*) {}

bool AdInterstitialUtil::checkLaunchTime(Seconds time) const {
  return atLeast(time, launchTime, kLaunchSeconds);
}

bool AdInterstitialUtil::checkLastTime(Seconds time) const {
  return atLeast(time, lastTime, kLastSeconds);
}

bool AdInterstitialUtil::checkHideTime(Seconds time) const {
  return atLeast(time, hideTime, kHideSeconds);
}

bool AdInterstitialUtil::askHost(void (*show)(int kind)) {
  show(kSplashKind);
  recordLastTime();
  return true;
}

bool AdInterstitialUtil::showAdSplash() {
  const Seconds time = now();
  debugTime(time, "game");
  if (!checkLaunchTime(time)) return false;
  // && leaves count alone when the 60 s check passes. After an ad at 100, result screens at 110
  // and 120 raise it to 1 and 2 and are refused; one at 130 makes it 3 and asks, and askHost sets
  // it back to 0.
  if (!checkLastTime(time) && ++count <= kResultScreensBeforeForcing) return false;
  return askHost(HostExt::NativeInterface::showAdSplashEnding);
}

bool AdInterstitialUtil::showAdSplashTitle() {
  const Seconds time = now();
  debugTime(time, "title");
  if (!checkLaunchTime(time) || !checkLastTime(time)) return false;
  return askHost(HostExt::NativeInterface::showAdSplash);
}

bool AdInterstitialUtil::showAdSplashBack() {
  const Seconds time = now();
  debugTime(time, "back");
  // The launch and 60 s rules are not consulted here.
  if (!checkHideTime(time)) return false;
  return askHost(HostExt::NativeInterface::showAdSplash);
}
