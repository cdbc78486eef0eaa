package jp.fenwic.Tarmaquest;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The desktop host: launches the game's native library and answers the static
 * calls the library makes for sharing, store review, advertisement placements,
 * leaderboards and tracking, with local stand-ins for the phone's services.
 */
public final class Tarmaquest {
  /** How long an ending machine waits for the game's loop: a frame or two, with room. */
  private static final long STOP_WAIT_SECONDS = 5;

  private static final String USAGE =
      "usage: tarmaquest [launcher options] [game options]\n"
          + "launcher options:\n"
          + "  --library FILE  the game's native library (default: libtarmaquest.so beside the jar)\n"
          + "  --no-video      rewarded videos are never available\n"
          + "  --video-skip    rewarded videos close without finishing\n"
          + "  --video-seconds S  a rewarded video lasts S seconds (default 3)\n"
          + "  -h, --help      this text and the game's options";

  private Tarmaquest() {}

  public static void main(String[] args) {
    String library = null;
    boolean help = false;
    VideoAdActivity.Mode videoMode = VideoAdActivity.Mode.PLAYS;
    long videoMillis = VideoAdActivity.PLAY_MILLIS;
    boolean headless = false;
    for (int i = 0; i < args.length; ++i) {
      switch (args[i]) {
        case "--library":
          library = valueOf(args, i++, "a file");
          break;
        case "--no-video":
          videoMode = VideoAdActivity.Mode.UNAVAILABLE;
          break;
        case "--video-skip":
          videoMode = VideoAdActivity.Mode.SKIPPED;
          break;
        case "--video-seconds":
          videoMillis = videoMillis(valueOf(args, i++, "a number of seconds"));
          break;
        case "--headless":
          headless = true;
          break;
        case "-h":
        case "--help":
          help = true;
          break;
        default:
          // The game's own options: the native side reads and checks them.
          break;
      }
    }
    // The game's --help lists the launcher's options too, in their groups.
    loadLibrary(library);
    LocalServices.headless = headless;
    if (!help) {
      VideoAdActivity.start(
          videoMode, VideoAdActivity.AVAILABLE_AFTER_MILLIS, videoMillis, headless);
    }
    System.out.flush();
    final CountDownLatch gameEnded = new CountDownLatch(1);
    Runtime.getRuntime().addShutdownHook(new GameStop(gameEnded));
    final int exitCode = runGameOf(library, withWorkingDirectory(args));
    gameEnded.countDown();
    if (exitCode != 0) System.exit(exitCode);
  }

  /**
   * An interrupt (Ctrl+C) or a kill ends the machine while the game's loop may still run on the
   * main thread: the loop is asked to end first, so that its files are written and nothing is
   * torn down under it. A class rather than a lambda, as everything on the launch path: the
   * machine's first lambda costs it several milliseconds of bootstrapping.
   */
  private static final class GameStop extends Thread {
    private final CountDownLatch gameEnded;

    GameStop(CountDownLatch gameEnded) {
      super("game-stop");
      this.gameEnded = gameEnded;
    }

    @Override
    public void run() {
      try {
        stopGame();
      } catch (UnsatisfiedLinkError e) {
        return;  // another library than the game's: there is no game to stop
      }
      try {
        gameEnded.await(STOP_WAIT_SECONDS, TimeUnit.SECONDS);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
      }
    }
  }

  /**
   * The game resolves relative paths (a screenshot's) against the directory the launcher was
   * started from, which the machine knows as user.dir.
   */
  private static String[] withWorkingDirectory(String[] args) {
    final String[] passed = new String[args.length + 2];
    passed[0] = "--working-dir";
    passed[1] = System.getProperty("user.dir");
    System.arraycopy(args, 0, passed, 2, args.length);
    return passed;
  }

  /**
   * A library that loads but is not the game's (another program's, an older build) has no game
   * in it: said in one line, not as the machine's stack trace.
   */
  private static int runGameOf(String library, String[] args) {
    try {
      return runGame(args);
    } catch (UnsatisfiedLinkError e) {
      fail(
          "the library "
              + (library != null ? library : "beside the jar")
              + " is not the game's: it has no game in it ("
              + e.getMessage()
              + ")");
      return 2;
    }
  }

  /** Runs the engine's loop on this thread until the game ends; answers the exit code. */
  private static native int runGame(String[] args);

  /** Asks the game's loop to end after its frame, from any thread. */
  private static native void stopGame();

  /** A line for the game's log. */
  static native void hostLog(String line);

  /**
   * The value after the option at args[i], as the native side takes its options' values: there,
   * not empty, and not another option (a value forgotten before the next option).
   */
  private static String valueOf(String[] args, int i, String what) {
    final String option = args[i];
    if (i + 1 == args.length) fail(option + " needs " + what);
    final String value = args[i + 1];
    if (value.isEmpty()) fail(option + " needs " + what + ", not an empty one");
    if (value.startsWith("--") || value.equals("-h")) {
      fail(option + " needs " + what + ", not the option " + value);
    }
    return value;
  }

  /** Decimal digits with an optional fraction only: the machine's own parser also takes "1d". */
  private static long videoMillis(String seconds) {
    if (seconds.matches("[0-9]{1,4}(\\.[0-9]{1,3})?")) {
      final double value = Double.parseDouble(seconds);
      if (value <= 3600) return Math.round(value * 1000);
    }
    fail("--video-seconds needs a number of seconds from 0 to 3600, not '" + seconds + "'");
    return 0;
  }

  private static void fail(String message) {
    System.err.println("tarmaquest: " + message + "\n" + USAGE);
    System.exit(2);
  }

  private static void loadLibrary(String library) {
    final Path path = library != null ? Paths.get(library) : besideTheJar();
    if (path == null || !path.toFile().isFile()) {
      fail("the game's library is not found" + (path != null ? " at " + path : ""));
    }
    if (!isElfFile(path)) fail("the game's library " + path + " is not a shared library");
    try {
      System.load(path.toAbsolutePath().toString());
    } catch (UnsatisfiedLinkError e) {
      // A file that is not a native library of this machine: say so, without a stack trace.
      fail("the game's library " + path + " cannot be loaded: " + e.getMessage());
    }
  }

  /** Checked first: the machine warns about its stack guard on any file it fails to load. */
  private static boolean isElfFile(Path path) {
    final byte[] magic = new byte[4];
    try (InputStream in = Files.newInputStream(path)) {
      return in.read(magic) == 4 && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L'
          && magic[3] == 'F';
    } catch (IOException e) {
      return false;
    }
  }

  private static Path besideTheJar() {
    try {
      final File jar =
          new File(Tarmaquest.class.getProtectionDomain().getCodeSource().getLocation().toURI());
      return jar.toPath().resolveSibling("libtarmaquest.so");
    } catch (URISyntaxException | SecurityException e) {
      return null;
    }
  }

  // The calls of the game's library. None of them may throw back into it.

  public static void launchTwitter(String text) {
    LocalServices.share(text, null);
  }

  public static void launchTwitterWithImage(String text, String imagePath) {
    LocalServices.share(text, imagePath);
  }

  public static void launchReview() {
    LocalServices.print("review: the store page would open here");
  }

  public static void showIconAd(int placement) {
    LocalServices.print("ad: icon placement " + placement);
  }

  public static void showAdSplash(int kind) {
    LocalServices.print("ad: interstitial of kind " + kind);
  }

  public static void showAdSplashEnding(int kind) {
    LocalServices.print("ad: result-screen interstitial of kind " + kind);
  }

  /** The leaderboard server's page in the system's browser, else the local boards. */
  public static void showAllLeaderBoard() {
    final String page = LocalServices.leaderboardPage();
    if (page == null || page.isEmpty() || !LocalServices.openInBrowser(page)) {
      LocalServices.leaderboard().show(null);
    }
  }

  public static void showLeaderBoard(int board) {
    LocalServices.leaderboard().show(board);
  }

  public static void reportScore(int score, int board) {
    LocalServices.leaderboard().report(score, board);
  }

  public static void reportAchievement(int achievement) {
    LocalServices.appendEvent("achievements.jsonl", "\"achievement\":" + achievement);
  }

  public static void sendStartTracking(int value) {
    LocalServices.appendEvent("tracking.jsonl", "\"event\":\"start\",\"value\":" + value);
  }

  public static void sendClearTracking(int value) {
    LocalServices.appendEvent("tracking.jsonl", "\"event\":\"clear\",\"value\":" + value);
  }
}
