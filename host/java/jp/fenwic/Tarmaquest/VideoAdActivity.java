package jp.fenwic.Tarmaquest;

import java.util.ArrayList;
import java.util.List;

/**
 * A simulated rewarded video: one becomes available a short while after start,
 * and showing it "plays" for a few seconds on a thread of its own, which then
 * reports to the game's library from that thread, as an advertising network would.
 * It has no picture of its own: the game draws its card over the window while it
 * plays, and the card's close button ends it early, without the reward, as a real
 * rewarded video's close does.
 * On the game's clock (headless runs) its times are the run's seconds instead, and
 * its reports come from the game's own thread when the game advances that clock,
 * so a scripted run meets them at the same frame every time.
 */
public final class VideoAdActivity {
  enum Mode {
    /** Videos become available and play to the end. */
    PLAYS,
    /** No video is ever available. */
    UNAVAILABLE,
    /** Videos are closed before their end: only the closed report comes. */
    SKIPPED
  }

  static final long AVAILABLE_AFTER_MILLIS = 2000;
  static final long PLAY_MILLIS = 3000;

  private static volatile Mode mode = Mode.UNAVAILABLE;
  private static volatile long availableAfterMillis = AVAILABLE_AFTER_MILLIS;
  private static volatile long playMillis = PLAY_MILLIS;
  private static volatile boolean loaded;
  private static volatile boolean playing;
  /** The number of the play under way: the end of a play closed early finds another. */
  private static long play;
  private static volatile boolean onGameClock;
  /** Game-clock mode: what is due when, in the run's seconds. */
  private static final List<Timer> timers = new ArrayList<>();
  private static double gameSeconds;

  private static final class Timer {
    final double due;
    final Runnable work;

    Timer(double due, Runnable work) {
      this.due = due;
      this.work = work;
    }
  }

  /** What a timer does when it is due: named, not lambdas, which cost the machine's launch. */
  private enum Work implements Runnable {
    VIDEO_LOADED {
      @Override
      public void run() {
        videoLoaded();
      }
    }
  }

  /** The end of one play, when its time is up. */
  private static final class EndOfPlay implements Runnable {
    private final long which;

    EndOfPlay(long which) {
      this.which = which;
    }

    @Override
    public void run() {
      if (takePlay(which)) endVideo(mode != Mode.SKIPPED);
    }
  }

  /** A wall-clock timer: its own thread, which sleeps, then works. */
  private static final class Later implements Runnable {
    private final long millis;
    private final Runnable work;

    Later(long millis, Runnable work) {
      this.millis = millis;
      this.work = work;
    }

    @Override
    public void run() {
      try {
        Thread.sleep(millis);
      } catch (InterruptedException e) {
        return;
      }
      work.run();
    }
  }

  private VideoAdActivity() {}

  /**
   * Starts the simulation; the game's library must be loaded. On the game's clock, nothing
   * happens but in advanceGameClock.
   */
  static void start(Mode videoMode, long loadMillis, long videoMillis, boolean gameClock) {
    onGameClock = gameClock;
    synchronized (timers) {
      timers.clear();
      gameSeconds = 0;
    }
    mode = videoMode;
    availableAfterMillis = loadMillis;
    playMillis = videoMillis;
    loaded = false;
    playing = false;
    if (mode == Mode.UNAVAILABLE) return;
    runLater("video-ad-loader", availableAfterMillis, Work.VIDEO_LOADED);
  }

  public static boolean getIsVideoAvailable() {
    return mode != Mode.UNAVAILABLE && loaded && !playing;
  }

  public static boolean showAdVideo() {
    final long thisPlay;
    synchronized (VideoAdActivity.class) {
      if (!getIsVideoAvailable()) return false;
      playing = true;
      loaded = false;
      thisPlay = ++play;
    }
    LocalServices.print("video: playing for " + playMillis + " ms");
    runLater("video-ad-player", playMillis, new EndOfPlay(thisPlay));
    videoShown(playMillis);
    return true;
  }

  /** The card's close button: the play ends now, unrewarded. Nothing when none plays. */
  public static void closeVideo() {
    if (takePlay(-1)) endVideo(false);
  }

  /** Ends play `which` (-1: whichever plays) once: false when it is not the one under way. */
  private static boolean takePlay(long which) {
    synchronized (VideoAdActivity.class) {
      if (!playing || (which >= 0 && which != play)) return false;
      playing = false;
      return true;
    }
  }

  private static void endVideo(boolean finished) {
    if (finished) {
      LocalServices.print("video: finished");
      didVideoAdShowFinish(true);
    } else {
      LocalServices.print("video: closed before its end");
    }
    reportVideoAdClosed();
    runLater("video-ad-loader", availableAfterMillis, Work.VIDEO_LOADED);
  }

  private static void videoLoaded() {
    loaded = true;
    reportVideoAdAvailable();
  }

  /**
   * The game's clock reads `seconds` (called by the game's library before each frame of a
   * headless run): runs what has come due, in order.
   */
  static void advanceGameClock(double seconds) {
    for (;;) {
      final Runnable work;
      synchronized (timers) {
        gameSeconds = Math.max(gameSeconds, seconds);
        if (timers.isEmpty() || timers.get(0).due > gameSeconds) return;
        work = timers.remove(0).work;
      }
      work.run();
    }
  }

  private static void runLater(String name, long millis, Runnable work) {
    if (onGameClock) {
      synchronized (timers) {
        final Timer timer = new Timer(gameSeconds + millis / 1000.0, work);
        int at = timers.size();
        while (at > 0 && timers.get(at - 1).due > timer.due) --at;
        timers.add(at, timer);
      }
      return;
    }
    final Thread thread = new Thread(new Later(millis, work), name);
    thread.setDaemon(true);
    thread.start();
  }

  private static native void reportVideoAdAvailable();

  private static native void didVideoAdShowFinish(boolean finished);

  private static native void reportVideoAdClosed();

  /** The game draws the stand-in's card over its window for `millis`. */
  private static native void videoShown(long millis);
}
