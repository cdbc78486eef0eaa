package jp.fenwic.Tarmaquest;

/**
 * A simulated rewarded video: one becomes available a short while after start,
 * and showing it "plays" for a few seconds on a thread of its own, which then
 * reports to the game's library from that thread, as an advertising network would.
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

  private VideoAdActivity() {}

  /** Starts the simulation; the game's library must be loaded. */
  static void start(Mode videoMode, long loadMillis, long videoMillis) {
    mode = videoMode;
    availableAfterMillis = loadMillis;
    playMillis = videoMillis;
    loaded = false;
    playing = false;
    if (mode == Mode.UNAVAILABLE) return;
    runLater("video-ad-loader", availableAfterMillis, VideoAdActivity::videoLoaded);
  }

  public static boolean getIsVideoAvailable() {
    return mode != Mode.UNAVAILABLE && loaded && !playing;
  }

  public static boolean showAdVideo() {
    synchronized (VideoAdActivity.class) {
      if (!getIsVideoAvailable()) return false;
      playing = true;
      loaded = false;
    }
    LocalServices.print("video: playing for " + playMillis + " ms");
    runLater("video-ad-player", playMillis, VideoAdActivity::videoEnded);
    return true;
  }

  private static void videoEnded() {
    if (mode == Mode.SKIPPED) {
      LocalServices.print("video: closed before its end");
    } else {
      LocalServices.print("video: finished");
      didVideoAdShowFinish(true);
    }
    playing = false;
    reportVideoAdClosed();
    runLater("video-ad-loader", availableAfterMillis, VideoAdActivity::videoLoaded);
  }

  private static void videoLoaded() {
    loaded = true;
    reportVideoAdAvailable();
  }

  private static void runLater(String name, long millis, Runnable work) {
    final Thread thread =
        new Thread(
            () -> {
              try {
                Thread.sleep(millis);
              } catch (InterruptedException e) {
                return;
              }
              work.run();
            },
            name);
    thread.setDaemon(true);
    thread.start();
  }

  private static native void reportVideoAdAvailable();

  private static native void didVideoAdShowFinish(boolean finished);

  private static native void reportVideoAdClosed();
}
