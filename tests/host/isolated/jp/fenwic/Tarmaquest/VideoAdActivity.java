package jp.fenwic.Tarmaquest;

import jp.fenwic.Tarmaquest.testing.Recorder;

/** Stands in for the video host class: records the library's calls, and declares its three reports. */
public final class VideoAdActivity {
  public static volatile boolean available;

  private VideoAdActivity() {}

  public static boolean showAdVideo() {
    Recorder.record("showAdVideo ()Z");
    return true;
  }

  public static boolean getIsVideoAvailable() {
    Recorder.record("getIsVideoAvailable ()Z");
    return available;
  }

  public static native void reportVideoAdAvailable();

  public static native void didVideoAdShowFinish(boolean finished);

  public static native void reportVideoAdClosed();
}
