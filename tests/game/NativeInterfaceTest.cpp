/*
 * Runs NativeInterface in a process with no Java host, where calls meant for the host must log and
 * return instead of crashing, and the remaining operations must stay silent.
 */
#include "Native/NativeInterface.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"

namespace {

using HostExt::NativeInterface;

TEST(NativeInterface, WithoutAHostEveryCallLogsTheMissingEnvironmentAndGoesOn) {
  // Wraps calls with differing parameters in one signature, so that a single loop can check them.
  const std::function<void()> hostCalls[] = {
      [] { NativeInterface::launchTwitter("t"); },
      [] { NativeInterface::launchTwitterWithImage("t", "/p.jpg"); },
      [] { NativeInterface::launchReview(); },
      [] { NativeInterface::showIconAd(0); },
      [] { NativeInterface::showAdSplash(1); },
      [] { NativeInterface::showAdSplashEnding(1); },
      [] { NativeInterface::leaderBoard(); },
      [] { NativeInterface::leaderBoardAndroid(1); },
      [] { NativeInterface::reportScoreAndroid(120, 1); },
      [] { NativeInterface::reportAchievementAndroid(2); },
      [] { NativeInterface::sendStartTracking(1); },
      [] { NativeInterface::sendClearTracking(2); },
  };
  for (const auto& call : hostCalls) {
    // A new capture per call, so the exact comparison proves that each call logs these two lines
    // once: first the failed lookup, then the failed attempt to attach the thread.
    engine::LogCapture capture;
    call();
    EXPECT_EQ(
        capture.lines(),
        (std::vector<std::string>{"D/NativeInterface: Failed to get the environment using GetEnv()",
                                  "D/NativeInterface: Failed to get the environment using "
                                  "AttachCurrentThread()"}));
  }
}

TEST(NativeInterface, OperationsWithoutAHostCounterpartDoNothing) {
  engine::LogCapture capture;
  NativeInterface::launchUrl("https://example.invalid/");
  NativeInterface::attachAdRectangle();
  NativeInterface::confirmNeedToDisplayAd();
  // Holds after the confirm call too, and the empty capture shows that no environment lookup was
  // tried.
  EXPECT_TRUE(NativeInterface::getNeedToDisplayAd());
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
