package jp.fenwic.Tarmaquest.testing;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import jp.fenwic.Tarmaquest.VideoAdActivity;

/** The game's library against stand-in host classes, in a real virtual machine. */
public final class BridgeScenario {
  private static int failures;

  private BridgeScenario() {}

  public static int run() throws InterruptedException {
    hostClassesAreOutOfTheSystemLoadersSight();
    everyBridgeCallArrivesWithItsNameSignatureAndArguments();
    threadsOfTheLibraryFindTheHostClasses();
    videoCallsReachTheVideoClass();
    reportsFromHostThreadsReachTheDelegateOnTheMainThread();
    aDestroyedDelegateHearsNothing();
    return failures;
  }

  private static void hostClassesAreOutOfTheSystemLoadersSight() {
    boolean hidden;
    try {
      Class.forName("jp.fenwic.Tarmaquest.Tarmaquest", false, ClassLoader.getSystemClassLoader());
      hidden = false;
    } catch (ClassNotFoundException e) {
      hidden = true;
    }
    check(hidden, "the stand-in host classes are not on the system class path");
  }

  private static void everyBridgeCallArrivesWithItsNameSignatureAndArguments() {
    Probe.startLogCapture();
    Probe.callEveryBridgeOperation();
    final List<String> expected =
        Arrays.asList(
            "launchTwitter (Ljava/lang/String;)V [ベストスコア 1234m! 日本語のテキスト]",
            "launchTwitterWithImage (Ljava/lang/String;Ljava/lang/String;)V"
                + " [A😀Z 𠮷野家, /tmp/スクリーン/screenshot_best.jpg]",
            "launchReview ()V",
            "showIconAd (I)V [0]",
            "showIconAd (I)V [3]",
            "showIconAd (I)V [2]",
            "showAdSplash (I)V [1]",
            "showAdSplashEnding (I)V [1]",
            "showAllLeaderBoard ()V",
            "reportScore (II)V [1234, 1]",
            "showIconAd (I)V [99]",
            "reportAchievement (I)V [7]",
            "sendStartTracking (I)V [4]",
            "sendClearTracking (I)V [5]");
    checkEqual(Recorder.take(), expected, "every bridge call, in order, with its arguments");
    check(Probe.getNeedToDisplayAd() && Recorder.take().isEmpty(),
        "getNeedToDisplayAd answers true without a host call");

    final List<String> log = Arrays.asList(Probe.takeLog());
    check(log.contains("D/NativeInterface: Failed to find static method id of showLeaderBoard"),
        "the missing showLeaderBoard is logged with the bridge's line");
    check(containsFragment(log, "the host threw in showIconAd"),
        "the host's exception is noticed and cleared");
    check(!containsFragment(log, "Failed to find class") && !containsFragment(log, "GetEnv"),
        "the host's own thread needs no attaching and finds the class");
    if (failures > 0) System.out.println("    log: " + log);
  }

  private static void threadsOfTheLibraryFindTheHostClasses() {
    VideoAdActivity.available = true;
    Probe.startLogCapture();
    Probe.callFromLibraryThread();
    checkEqual(
        Recorder.take(),
        Arrays.asList(
            "launchTwitter (Ljava/lang/String;)V [スレッド]",
            "sendStartTracking (I)V [9]",
            "getIsVideoAvailable ()Z"),
        "calls from a thread of the library's own");
    final List<String> log = Arrays.asList(Probe.takeLog());
    checkEqual(log,
        Arrays.asList("D/NativeInterface: Failed to get the environment using GetEnv()",
            "video available from the library's thread: true"),
        "the thread is attached once and finds every class through the captured loader");
  }

  private static void videoCallsReachTheVideoClass() {
    VideoAdActivity.available = false;
    final boolean unavailable = !Probe.getIsVideoAvailable();
    VideoAdActivity.available = true;
    final boolean available = Probe.getIsVideoAvailable();
    final boolean shown = Probe.showAdVideo();
    check(unavailable && available && shown, "the video class's answers reach the game");
    checkEqual(
        Recorder.take(),
        Arrays.asList("getIsVideoAvailable ()Z", "getIsVideoAvailable ()Z", "showAdVideo ()Z"),
        "video calls with their signatures");
  }

  private static void reportsFromHostThreadsReachTheDelegateOnTheMainThread()
      throws InterruptedException {
    Probe.markMainThread();
    Probe.installDelegate();

    runOnHostThread(VideoAdActivity::reportVideoAdAvailable);
    check(Probe.takeDelegateCalls().length == 0, "a report waits for the main thread");
    Probe.drainMainThreadQueue();
    checkEqual(Arrays.asList(Probe.takeDelegateCalls()), Arrays.asList("available@main"),
        "a report runs when the main thread drains the queue");

    final List<Thread> hostThreads = new ArrayList<>();
    for (int t = 0; t < 4; ++t) {
      final boolean finished = t % 2 == 0;
      hostThreads.add(
          new Thread(
              () -> {
                for (int i = 0; i < 10; ++i) {
                  VideoAdActivity.reportVideoAdAvailable();
                  VideoAdActivity.didVideoAdShowFinish(finished);
                  VideoAdActivity.reportVideoAdClosed();
                }
              },
              "host-" + t));
    }
    hostThreads.forEach(Thread::start);
    int ran = 0;
    while (hostThreads.stream().anyMatch(Thread::isAlive)) ran += Probe.drainMainThreadQueue();
    for (Thread thread : hostThreads) thread.join();
    ran += Probe.drainMainThreadQueue();

    final List<String> calls = Arrays.asList(Probe.takeDelegateCalls());
    check(ran == 120 && calls.size() == 120, "all 120 reports ran, got " + ran + " / " + calls.size());
    check(calls.stream().allMatch(c -> c.endsWith("@main")), "every report on the main thread");
    for (String report : new String[] {"available@main", "succeeded@main", "closed@main"}) {
      final long count = calls.stream().filter(report::equals).count();
      check(count == 40, report + " 40 times (a false finish still succeeds), got " + count);
    }
  }

  private static void aDestroyedDelegateHearsNothing() throws InterruptedException {
    runOnHostThread(VideoAdActivity::reportVideoAdClosed);
    Probe.destroyDelegate();
    check(Probe.delegateIsForgotten(), "the facility forgets a destroyed delegate");
    final int ran = Probe.drainMainThreadQueue();
    runOnHostThread(() -> VideoAdActivity.didVideoAdShowFinish(true));
    final int ranLater = Probe.drainMainThreadQueue();
    check(ran == 1 && ranLater == 1 && Probe.takeDelegateCalls().length == 0,
        "reports queued before and after the delegate went reach nobody");
  }

  private static void runOnHostThread(Runnable work) throws InterruptedException {
    final Thread thread = new Thread(work, "host-single");
    thread.start();
    thread.join();
  }

  private static boolean containsFragment(List<String> lines, String fragment) {
    return lines.stream().anyMatch(line -> line.contains(fragment));
  }

  private static void checkEqual(List<String> actual, List<String> expected, String what) {
    final boolean equal = actual.equals(expected);
    check(equal, equal ? what : what + "\n    expected " + expected + "\n    actual   " + actual);
  }

  private static void check(boolean passed, String what) {
    System.out.println((passed ? "ok - " : "not ok - ") + what);
    if (!passed) ++failures;
  }
}
