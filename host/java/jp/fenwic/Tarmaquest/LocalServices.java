package jp.fenwic.Tarmaquest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.LocalDateTime;
import java.time.ZoneOffset;

/** The desktop's stand-ins for the phone's services, all kept in the game's writable directory. */
final class LocalServices {
  private static LocalLeaderboard leaderboard;
  private static int shares;

  private LocalServices() {}

  /**
   * The game's writable directory, as the game's library has it (--data-dir, else the
   * platform's data folder): the host's files go where the game's go. The library must be
   * loaded.
   */
  static Path writableDirectory() {
    return Paths.get(writablePath());
  }

  private static native String writablePath();

  /** The leaderboard server's page (the game's --leaderboard), or an empty text. */
  static native String leaderboardPage();

  /** Whether headless: nothing to open a page on. Set once by the launcher. */
  static volatile boolean headless;

  /** Opens `url` with the desktop's opener (xdg-open); false when there is none. */
  static boolean openInBrowser(String url) {
    if (headless) {
      print("leaderboard: the boards are at " + url);
      return true;
    }
    try {
      new ProcessBuilder("xdg-open", url).inheritIO().start();
      print("leaderboard: opened " + url);
      return true;
    } catch (IOException | RuntimeException e) {
      print("leaderboard: cannot open " + url + ": " + e);
      return false;
    }
  }

  /**
   * Replaces `path` by a file of exactly `bytes`, whole or not at all (the game's own writer:
   * a temporary file beside it, synced, renamed over it); null when done, else the reason.
   */
  static native String writeWhole(String path, byte[] bytes);

  /** Appends `line` and a newline to `path`, whole or not at all; null when done, else the reason. */
  static native String appendLine(String path, String line);

  private static void written(String failure) throws IOException {
    if (failure != null) throw new IOException(failure);
  }

  /** A line of the host's running commentary, for the game's log file (and the terminal with --verbose). */
  static synchronized void print(String line) {
    Tarmaquest.hostLog(line);
  }

  static synchronized LocalLeaderboard leaderboard() {
    if (leaderboard == null) leaderboard = new LocalLeaderboard(writableDirectory().resolve("leaderboard.txt"));
    return leaderboard;
  }

  /** Writes the text (and a copy of the image, when there is one) into share/, and says where. */
  static synchronized void share(String text, String imagePath) {
    final Path folder = writableDirectory().resolve("share");
    final String name = "share-" + System.currentTimeMillis() + "-" + (++shares);
    try {
      Files.createDirectories(folder);
      final Path textFile = folder.resolve(name + ".txt");
      written(writeWhole(textFile.toString(), text.getBytes(StandardCharsets.UTF_8)));
      print("shared text: " + textFile);
      if (imagePath == null) return;
      final Path image = Paths.get(imagePath);
      final String extension = image.getFileName().toString().replaceAll("^.*?(\\.[^.]*)?$", "$1");
      final Path copy = folder.resolve(name + extension);
      written(writeWhole(copy.toString(), Files.readAllBytes(image)));
      print("shared image: " + copy);
    } catch (IOException | RuntimeException e) {
      print("sharing failed: " + e);
    }
  }

  /**
   * Now in UTC as ISO 8601 to the millisecond ("2026-12-24T09:30:05.042Z"), put together from
   * its fields: the machine's own formatter costs some 10 ms at its first use, which comes in
   * the game's first frame.
   */
  static String utcNow() {
    final long millis = System.currentTimeMillis();
    final LocalDateTime time =
        LocalDateTime.ofEpochSecond(Math.floorDiv(millis, 1000L), 0, ZoneOffset.UTC);
    final StringBuilder text = new StringBuilder(24).append(time.getYear());
    digits(text.append('-'), time.getMonthValue(), 2);
    digits(text.append('-'), time.getDayOfMonth(), 2);
    digits(text.append('T'), time.getHour(), 2);
    digits(text.append(':'), time.getMinute(), 2);
    digits(text.append(':'), time.getSecond(), 2);
    digits(text.append('.'), (int) Math.floorMod(millis, 1000L), 3);
    return text.append('Z').toString();
  }

  /** `value` (not negative) in at least `width` digits, zeros in front. */
  private static void digits(StringBuilder text, int value, int width) {
    final String number = Integer.toString(value);
    for (int i = number.length(); i < width; ++i) text.append('0');
    text.append(number);
  }

  /** Appends one JSON object (the given members and the time) as a line to `file`. */
  static synchronized void appendEvent(String file, String members) {
    final String line = "{" + members + ",\"time\":\"" + utcNow() + "\"}";
    try {
      final Path path = writableDirectory().resolve(file);
      Files.createDirectories(path.getParent());
      written(appendLine(path.toString(), line));
      print("recorded in " + path + ": " + line);
    } catch (IOException | RuntimeException e) {
      print("recording failed: " + e);
    }
  }
}
