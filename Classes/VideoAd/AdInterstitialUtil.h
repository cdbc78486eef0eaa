#pragma once
// When a full-screen interstitial is asked of the host: not in the first 30 s
// after launch, not within 60 s of the last one (unless three result screens
// came since), and on return to the foreground after 180 s in the background.
// Times are whole wall-clock seconds; the clock can be replaced for tests.

#include <cstdint>
#include <functional>

class AdInterstitialUtil {
 public:
  using Seconds = std::int64_t;
  using WallClock = std::function<Seconds()>;

  static constexpr double kLaunchSeconds = 30.0;
  static constexpr double kLastSeconds = 60.0;
  static constexpr double kHideSeconds = 180.0;

  static AdInterstitialUtil* getInstance();
  // Forgets every recorded time; the next getInstance() starts afresh.
  static void destroyInstance();
  virtual ~AdInterstitialUtil() = default;

  // An empty clock goes back to the system's.
  void setWallClock(WallClock clock);

  void recordLaunchTime();
  void recordLastTime();
  void recordHideTime();
  // A hook for tracing the decisions; "launch", "last", "hide", "game", "title", "back".
  void debugTime(Seconds time, const char* tag);

  bool checkLaunchTime(Seconds now) const;
  bool checkLastTime(Seconds now) const;
  bool checkHideTime(Seconds now) const;

  // Result screen, title and return to the foreground; each answers whether it
  // asked the host for an interstitial.
  bool showAdSplash();
  bool showAdSplashTitle();
  bool showAdSplashBack();

  Seconds getLaunchTime() const { return launchTime; }
  Seconds getLastTime() const { return lastTime; }
  Seconds getHideTime() const { return hideTime; }
  int getCount() const { return count; }

 private:
  AdInterstitialUtil() = default;
  bool init();
  Seconds now() const;
  // Asks the host through `show` and starts the 60 s window; answers true.
  bool askHost(void (*show)(int kind));

  WallClock wallClock;
  Seconds launchTime = 0;
  Seconds lastTime = 0;
  Seconds hideTime = 0;
  int count = 0;  // result screens refused only by the 60 s rule since the last one
};
