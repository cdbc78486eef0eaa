package jp.fenwic.Tarmaquest.testing;

import java.nio.file.Paths;

/**
 * The test library's side door into the game's platform code. Loading the
 * library from this class ties it to the isolated class loader.
 */
final class Probe {
  static {
    System.load(Paths.get(System.getProperty("tarmaquest.nativeLibrary")).toAbsolutePath().toString());
  }

  private Probe() {}

  /** Engine log lines from now on, from every thread. */
  static native void startLogCapture();

  static native String[] takeLog();

  /** Every operation of the native interface, in a fixed order with fixed texts. */
  static native void callEveryBridgeOperation();

  /** A few bridge and video calls from a thread the library makes and ends itself. */
  static native void callFromLibraryThread();

  static native boolean getNeedToDisplayAd();

  static native boolean showAdVideo();

  static native boolean getIsVideoAvailable();

  /** The thread that counts as the engine's main thread from now on. */
  static native void markMainThread();

  /** A fresh recording delegate becomes the video facility's delegate. */
  static native void installDelegate();

  /** Deletes the recording delegate, as a screen going away does. */
  static native void destroyDelegate();

  static native boolean delegateIsForgotten();

  /** Runs what the main-thread queue holds; answers how many tasks ran. */
  static native int drainMainThreadQueue();

  /** What the delegate heard, each as "report@main" or "report@other". */
  static native String[] takeDelegateCalls();
}
