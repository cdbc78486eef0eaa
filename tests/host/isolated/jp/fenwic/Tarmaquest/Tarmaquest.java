package jp.fenwic.Tarmaquest;

import jp.fenwic.Tarmaquest.testing.Recorder;

/**
 * Stands in for the host activity and records every call with its name and
 * signature. It has no showLeaderBoard, as an older host build, and showIconAd
 * throws for placement 99, so that the library's handling of both shows.
 */
public final class Tarmaquest {
  private Tarmaquest() {}

  public static void launchTwitter(String text) {
    Recorder.record("launchTwitter (Ljava/lang/String;)V", text);
  }

  public static void launchTwitterWithImage(String text, String imagePath) {
    Recorder.record("launchTwitterWithImage (Ljava/lang/String;Ljava/lang/String;)V", text, imagePath);
  }

  public static void launchReview() {
    Recorder.record("launchReview ()V");
  }

  public static void showIconAd(int placement) {
    Recorder.record("showIconAd (I)V", placement);
    if (placement == 99) throw new IllegalStateException("this host refuses placement 99");
  }

  public static void showAdSplash(int kind) {
    Recorder.record("showAdSplash (I)V", kind);
  }

  public static void showAdSplashEnding(int kind) {
    Recorder.record("showAdSplashEnding (I)V", kind);
  }

  public static void showAllLeaderBoard() {
    Recorder.record("showAllLeaderBoard ()V");
  }

  public static void reportScore(int score, int board) {
    Recorder.record("reportScore (II)V", score, board);
  }

  public static void reportAchievement(int achievement) {
    Recorder.record("reportAchievement (I)V", achievement);
  }

  public static void sendStartTracking(int value) {
    Recorder.record("sendStartTracking (I)V", value);
  }

  public static void sendClearTracking(int value) {
    Recorder.record("sendClearTracking (I)V", value);
  }
}
