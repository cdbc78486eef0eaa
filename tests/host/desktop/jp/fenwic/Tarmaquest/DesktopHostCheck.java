package jp.fenwic.Tarmaquest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.time.Instant;
import java.time.temporal.ChronoUnit;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * The desktop host's stand-in services, run against a scratch writable
 * directory ($XDG_DATA_HOME, set by the test) with the game's library loaded.
 * Argument: the game's native library.
 */
public final class DesktopHostCheck {
  private static int failures;

  private DesktopHostCheck() {}

  public static void main(String[] args) throws Exception {
    System.load(args[0]);
    final Path data = LocalServices.writableDirectory();
    check(data.equals(Paths.get(System.getenv("XDG_DATA_HOME"), "tarmaquest")),
        "the host's folder is the game's writable directory: " + data);
    deleteTree(data);

    leaderboardKeepsTheBestScorePerBoardAcrossRuns(data);
    aDamagedLeaderboardLineCostsOnlyItself(data);
    sharingWritesTheTextAndACopyOfTheImage(data);
    achievementsAndTrackingAreAppendedAsJsonLines(data);
    videosBecomeAvailablePlayAndComeBack();
    videosOnTheGameClockKeepItsTime();
    aVideoClosedEarlyEndsThenAndOnlyThen();
    noVideoIsEverAvailableWhenSwitchedOff();
    if (failures != 0) System.exit(1);
  }

  private static void leaderboardKeepsTheBestScorePerBoardAcrossRuns(Path data) {
    Tarmaquest.reportScore(120, 1);
    Tarmaquest.reportScore(80, 1);
    Tarmaquest.reportScore(300, 2);
    Tarmaquest.reportScore(150, 1);
    Tarmaquest.showAllLeaderBoard();
    final LocalLeaderboard reread = new LocalLeaderboard(data.resolve("leaderboard.txt"));
    check(reread.bestOf(1) == 150 && reread.bestOf(2) == 300 && reread.bestOf(3) == null,
        "best scores per board survive in leaderboard.txt");
  }

  private static void aDamagedLeaderboardLineCostsOnlyItself(Path data) throws IOException {
    final Path file = data.resolve("damaged-leaderboard.txt");
    Files.write(file, new byte[] {'1', ' ', '5', '0', '\n', (byte) 0xFF, ' ', '9', '\n', '2', ' ',
        '7', '0'});
    new LocalLeaderboard(file).report(40, 3);
    final LocalLeaderboard reread = new LocalLeaderboard(file);
    check(reread.bestOf(1) == 50 && reread.bestOf(2) == 70 && reread.bestOf(3) == 40,
        "the readable lines survive a damaged one and the next score");
    check(!Files.exists(data.resolve("damaged-leaderboard.txt.part")), "no temporary is left");
  }

  private static void sharingWritesTheTextAndACopyOfTheImage(Path data) throws IOException {
    final Path image = Files.createDirectories(data).resolve("screenshot_best.jpg");
    final byte[] pixels = {(byte) 0xFF, (byte) 0xD8, 1, 2, 3};
    Files.write(image, pixels);
    final String text = "ベストスコア 1234m 😀";
    Tarmaquest.launchTwitterWithImage(text, image.toString());
    Tarmaquest.launchTwitter("no picture");

    final List<Path> shared = listSorted(data.resolve("share"));
    final List<String> names =
        shared.stream().map(p -> p.getFileName().toString().replaceAll("^share-\\d+-", ""))
            .collect(Collectors.toList());
    check(names.equals(Arrays.asList("1.jpg", "1.txt", "2.txt")), "share files " + names);
    if (shared.size() != 3) return;
    check(Arrays.equals(Files.readAllBytes(shared.get(0)), pixels), "the image is copied as it is");
    check(new String(Files.readAllBytes(shared.get(1)), StandardCharsets.UTF_8).equals(text),
        "the share text is written intact as UTF-8");
  }

  private static void achievementsAndTrackingAreAppendedAsJsonLines(Path data) throws IOException {
    final Instant before = Instant.now().truncatedTo(ChronoUnit.MILLIS);
    Tarmaquest.reportAchievement(3);
    Tarmaquest.reportAchievement(4);
    Tarmaquest.sendStartTracking(2);
    Tarmaquest.sendClearTracking(5);
    final List<String> achievements = Files.readAllLines(data.resolve("achievements.jsonl"));
    final List<String> tracking = Files.readAllLines(data.resolve("tracking.jsonl"));
    check(achievements.size() == 2
            && achievements.get(0).startsWith("{\"achievement\":3,\"time\":\"")
            && achievements.get(1).startsWith("{\"achievement\":4,"),
        "achievements " + achievements);
    check(tracking.size() == 2
            && tracking.get(0).startsWith("{\"event\":\"start\",\"value\":2,\"time\":\"")
            && tracking.get(1).startsWith("{\"event\":\"clear\",\"value\":5,")
            && tracking.stream().allMatch(line -> line.endsWith("\"}")),
        "tracking " + tracking);
    // Each line's time is UTC in ISO 8601 to the millisecond, and is the time it was written.
    final Instant after = Instant.now();
    final Pattern iso =
        Pattern.compile("\"time\":\"(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z)\"");
    for (String line : Stream.concat(achievements.stream(), tracking.stream())
        .collect(Collectors.toList())) {
      final Matcher time = iso.matcher(line);
      final boolean found = time.find();
      check(found, "an ISO 8601 time in " + line);
      if (!found) continue;
      final Instant written = Instant.parse(time.group(1));
      check(!written.isBefore(before) && !written.isAfter(after),
          "the time " + written + " lies between " + before + " and " + after);
    }
  }

  private static void videosBecomeAvailablePlayAndComeBack() throws InterruptedException {
    VideoAdActivity.start(VideoAdActivity.Mode.PLAYS, 200, 300, false);
    check(!VideoAdActivity.getIsVideoAvailable() && !VideoAdActivity.showAdVideo(),
        "no video before it has loaded");
    check(waitFor(true, 5000), "a video becomes available");
    check(VideoAdActivity.showAdVideo(), "showing an available video starts it");
    check(!VideoAdActivity.getIsVideoAvailable() && !VideoAdActivity.showAdVideo(),
        "no second video while one plays");
    check(waitFor(true, 5000), "the next video loads after the first one closed");
  }

  // Loading takes 2 s and a video 3 s of the run's clock, however long the frames take.
  private static void videosOnTheGameClockKeepItsTime() throws InterruptedException {
    VideoAdActivity.start(VideoAdActivity.Mode.PLAYS, 2000, 3000, true);
    Thread.sleep(50);
    VideoAdActivity.advanceGameClock(1.99);
    check(!VideoAdActivity.getIsVideoAvailable(), "on the game clock, loading waits for its time");
    VideoAdActivity.advanceGameClock(2.0);
    check(VideoAdActivity.getIsVideoAvailable() && VideoAdActivity.showAdVideo(),
        "the video is there at 2 s and starts");
    VideoAdActivity.advanceGameClock(4.99);
    check(!VideoAdActivity.getIsVideoAvailable(), "it plays until 5 s");
    VideoAdActivity.advanceGameClock(5.0);
    VideoAdActivity.advanceGameClock(6.99);
    check(!VideoAdActivity.getIsVideoAvailable(), "the next one loads for 2 s after the end");
    VideoAdActivity.advanceGameClock(7.0);
    check(VideoAdActivity.getIsVideoAvailable(), "and is there at 7 s");
  }

  // Closed at 2.5 s, the next video loads from then; the first one's end at 5 s
  // then ends nothing, not even the second video, which plays its whole 3 s.
  private static void aVideoClosedEarlyEndsThenAndOnlyThen() throws InterruptedException {
    VideoAdActivity.start(VideoAdActivity.Mode.PLAYS, 2000, 3000, true);
    Thread.sleep(50);
    VideoAdActivity.advanceGameClock(2.0);
    check(VideoAdActivity.showAdVideo(), "a video starts at 2 s");
    VideoAdActivity.advanceGameClock(2.5);
    VideoAdActivity.closeVideo();
    VideoAdActivity.closeVideo();
    VideoAdActivity.advanceGameClock(4.49);
    check(!VideoAdActivity.getIsVideoAvailable(), "the next one loads for 2 s after the close");
    VideoAdActivity.advanceGameClock(4.5);
    check(VideoAdActivity.showAdVideo(), "and starts at 4.5 s");
    VideoAdActivity.advanceGameClock(7.0);
    check(!VideoAdActivity.getIsVideoAvailable(), "the closed play's end at 5 s ends nothing");
    VideoAdActivity.advanceGameClock(7.5);
    VideoAdActivity.advanceGameClock(9.5);
    check(VideoAdActivity.getIsVideoAvailable(), "the second ends at 7.5 s, the next is there at 9.5");
  }

  private static void noVideoIsEverAvailableWhenSwitchedOff() throws InterruptedException {
    VideoAdActivity.start(VideoAdActivity.Mode.UNAVAILABLE, 10, 10, false);
    check(!waitFor(true, 300) && !VideoAdActivity.showAdVideo(), "videos switched off stay off");
  }

  private static boolean waitFor(boolean available, long millis) throws InterruptedException {
    final long end = System.currentTimeMillis() + millis;
    while (System.currentTimeMillis() < end) {
      if (VideoAdActivity.getIsVideoAvailable() == available) return true;
      Thread.sleep(10);
    }
    return false;
  }

  private static List<Path> listSorted(Path folder) throws IOException {
    if (!Files.isDirectory(folder)) return Arrays.asList();
    try (Stream<Path> files = Files.list(folder)) {
      return files.sorted(Comparator.comparing(Path::toString)).collect(Collectors.toList());
    }
  }

  private static void deleteTree(Path root) throws IOException {
    if (!Files.exists(root)) return;
    try (Stream<Path> paths = Files.walk(root)) {
      for (Path path : paths.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) {
        Files.delete(path);
      }
    }
  }

  private static void check(boolean passed, String what) {
    System.out.println((passed ? "ok - " : "not ok - ") + what);
    if (!passed) ++failures;
  }
}
