package jp.fenwic.Tarmaquest;

import android.app.NativeActivity;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;

// The phone's host: a native activity that loads the game's library (its
// window, input and life cycle reach the engine through the NDK's native
// activity) and the static methods the library's bridge calls, each with the
// name and signature of the desktop host's (host/java/.../Tarmaquest.java).
public class Tarmaquest extends NativeActivity {
  private static final String TAG = "Tarmaquest";
  private static Tarmaquest current;

  static {
    System.loadLibrary("tarmaquest");
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    current = this;
  }

  @Override
  protected void onDestroy() {
    if (current == this) current = null;
    super.onDestroy();
  }

  // The calls of the game's library, on its main thread. None may throw back
  // into it.

  public static void launchTwitter(String text) {
    share(text, null);
  }

  public static void launchTwitterWithImage(String text, String imagePath) {
    share(text, imagePath);
  }

  public static void launchReview() {
    open("market://details?id=jp.fenwic.Tarmaquest");
  }

  public static void showIconAd(int placement) {
    Log.d(TAG, "icon ad placement " + placement + " (no ad network in this build)");
  }

  public static void showAdSplash(int kind) {
    Log.d(TAG, "interstitial of kind " + kind + " (no ad network in this build)");
  }

  public static void showAdSplashEnding(int kind) {
    Log.d(TAG, "result-screen interstitial of kind " + kind + " (no ad network in this build)");
  }

  public static void showAllLeaderBoard() {
    Log.d(TAG, "all leaderboards (no games service in this build)");
  }

  public static void showLeaderBoard(int board) {
    Log.d(TAG, "leaderboard " + board + " (no games service in this build)");
  }

  public static void reportScore(int score, int board) {
    Log.d(TAG, "score " + score + " on board " + board);
  }

  public static void reportAchievement(int achievement) {
    Log.d(TAG, "achievement " + achievement);
  }

  public static void sendStartTracking(int value) {
    Log.d(TAG, "tracking: start " + value);
  }

  public static void sendClearTracking(int value) {
    Log.d(TAG, "tracking: clear " + value);
  }

  private static void share(String text, String imagePath) {
    final Tarmaquest activity = current;
    if (activity == null) return;
    activity.runOnUiThread(() -> {
      Intent send = new Intent(Intent.ACTION_SEND);
      send.putExtra(Intent.EXTRA_TEXT, text);
      send.setType(imagePath == null ? "text/plain" : "image/jpeg");
      // A picture goes through a FileProvider of the app's files folder
      // (to add with the provider's paths file).
      activity.startActivity(Intent.createChooser(send, null));
    });
  }

  private static void open(String address) {
    final Tarmaquest activity = current;
    if (activity == null) return;
    activity.runOnUiThread(
        () -> activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address))));
  }
}
