/*
 * Checks when the game asks for an interstitial, using a clock the tests set by hand. The fixture
 * makes a new AdInterstitialUtil, gives it that clock and records the launch. Tables of timed
 * events are then played through run(), and further tests read the recorded times, the count and
 * the exact thresholds.
 */
#include "VideoAd/AdInterstitialUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Seconds = AdInterstitialUtil::Seconds;

// Launch at a realistic wall-clock time: the "never" of lastTime is 0.
constexpr Seconds kLaunch = 1'700'000'000;

enum class Event { Hide, Title, Result, Back };

struct Step {
  // Absolute within a scenario, not the gap since the previous step.
  Seconds at;  // since launch
  Event event;
  bool asks;  // for Hide: ignored
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

class AdInterstitialTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    AdInterstitialUtil::destroyInstance();
    ads = AdInterstitialUtil::getInstance();
    // Installed before the launch is recorded, so that the launch time comes from `clock`. The
    // callback points into the fixture, which is why TearDown destroys the instance.
    ads->setWallClock([this] { return clock; });
    clock = kLaunch;
    ads->recordLaunchTime();
  }
  void TearDown() override { AdInterstitialUtil::destroyInstance(); }

  bool run(Event event) {
    switch (event) {
      case Event::Hide:
        ads->recordHideTime();
        return false;
      case Event::Title:
        return ads->showAdSplashTitle();
      case Event::Result:
        return ads->showAdSplash();
      case Event::Back:
        return ads->showAdSplashBack();
    }
    // Reached only by a value outside the enum; without it the function could end without a
    // result.
    return false;
  }

  AdInterstitialUtil* ads = nullptr;
  Seconds clock = 0;
};

TEST_F(AdInterstitialTiming, FollowsTheLaunchLastAndBackgroundRules) {
  using enum Event;
  // A count kept too long would show up in the fourth scenario: the refusal at 45 would be the
  // first, 105 the second and 110 the third, which asks. It stays false because showing at 100
  // cleared the count. In the fifth, the title refused at 50 is not counted, so 45, 55 and 58 are
  // the three result screens, and the title at 118 is exactly 60 s after the last showing.
  const Scenario scenarios[] = {
      {"nothing in the first 30 s",
       {{0, Title, false},
        {29, Title, false},
        {29, Result, false},
        {29, Result, false},
        {29, Result, false},
        {30, Title, true}}},
      {"refusals before 30 s do not count towards the third screen",
       {{10, Result, false}, {20, Result, false}, {30, Result, true}, {31, Result, false}}},
      {"the third result screen within 60 s shows one",
       {{40, Result, true},
        {45, Result, false},
        {50, Result, false},
        {60, Result, true},
        {70, Result, false}}},
      {"60 s after the last one a result screen asks at once",
       {{40, Result, true},
        {45, Result, false},
        {100, Result, true},
        {105, Result, false},
        {110, Result, false}}},
      {"the title never forces one and leaves the count alone",
       {{40, Title, true},
        {45, Result, false},
        {50, Title, false},
        {55, Result, false},
        {58, Result, true},
        {118, Title, true}}},
      {"179 s in the background is not enough, 180 s is",
       {{100, Hide, false}, {279, Back, false}, {280, Hide, false}, {460, Back, true}}},
      {"back counts from launch when never hidden, whatever the other rules",
       {{179, Back, false}, {180, Back, true}, {185, Title, false}, {240, Title, true}}},
      {"an interstitial on return starts the 60 s window",
       {{0, Hide, false}, {200, Back, true}, {210, Result, false}, {260, Result, true}}},
  };
  for (const auto& scenario : scenarios) {
    // Called again by hand, as gtest does it only once per test: every scenario needs a new
    // instance without the times and count of the one before. Steps within a scenario share their
    // state.
    SetUp();
    for (const auto& step : scenario.steps) {
      clock = kLaunch + step.at;
      const bool asked = run(step.event);
      if (step.event != Event::Hide) {
        EXPECT_EQ(asked, step.asks) << scenario.name << " at +" << step.at << " s";
      }
    }
  }
}

TEST_F(AdInterstitialTiming, RecordsTimesAndResetsTheCountWhenShowing) {
  EXPECT_EQ(ads->getLaunchTime(), kLaunch);
  EXPECT_EQ(ads->getHideTime(), kLaunch);  // launch counts as the last hide
  EXPECT_EQ(ads->getLastTime(), 0);
  clock = kLaunch + 40;
  ASSERT_TRUE(ads->showAdSplash());
  EXPECT_EQ(ads->getLastTime(), kLaunch + 40);
  clock = kLaunch + 41;
  EXPECT_FALSE(ads->showAdSplash());
  // The refusal 1 s after the showing is counted; the showing at +101, 61 s after the last, sets
  // the count back to 0.
  EXPECT_EQ(ads->getCount(), 1);
  clock = kLaunch + 101;
  EXPECT_TRUE(ads->showAdSplash());
  EXPECT_EQ(ads->getCount(), 0);
}

TEST_F(AdInterstitialTiming, ThresholdsAreInclusive) {
  EXPECT_FALSE(ads->checkLaunchTime(kLaunch + 29));
  EXPECT_TRUE(ads->checkLaunchTime(kLaunch + 30));
  // The clock has not moved since SetUp, so the last showing is recorded at kLaunch and the 59 and
  // 60 s below count from there. The hide time is kLaunch too, set along with the launch.
  ads->recordLastTime();
  EXPECT_FALSE(ads->checkLastTime(kLaunch + 59));
  EXPECT_TRUE(ads->checkLastTime(kLaunch + 60));
  EXPECT_FALSE(ads->checkHideTime(kLaunch + 179));
  EXPECT_TRUE(ads->checkHideTime(kLaunch + 180));
}

}  // namespace
