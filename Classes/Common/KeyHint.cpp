/*
 * Applies the title hint's rule to this device and the saved run count: with 2 runs it still
 * shows, with 3 not.
 */
#include "Common/KeyHint.h"

#include "Common/PrivateUserDefault.h"
#include "engine/base/Device.h"

bool KeyHint::isShown(bool desktop, bool touchScreen, int runsPlayed) {
  return desktop && !touchScreen && runsPlayed < kRuns;
}

bool KeyHint::isShownHere() {
  return isShown(engine::getTargetPlatform() == engine::TargetPlatform::LinuxDesktop,
                 engine::hasTouchScreen(), PrivateUserDefault::getGameTrials());
}
