package jp.fenwic.Tarmaquest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** Best scores by board, kept in a small text file of "board score" lines. */
final class LocalLeaderboard {
  private final Path file;
  private final TreeMap<Integer, Integer> best = new TreeMap<>();

  LocalLeaderboard(Path file) {
    this.file = file;
    load();
  }

  /** Keeps `score` when it beats the board's best. */
  synchronized void report(int score, int board) {
    final Integer previous = best.get(board);
    if (previous != null && previous >= score) return;
    best.put(board, score);
    save();
  }

  /** The best score of `board`, or null when it has none. */
  synchronized Integer bestOf(int board) {
    return best.get(board);
  }

  /** Prints one board, or all of them for null. */
  synchronized void show(Integer board) {
    final StringBuilder table = new StringBuilder("leaderboard");
    for (Map.Entry<Integer, Integer> entry : best.entrySet()) {
      if (board != null && !board.equals(entry.getKey())) continue;
      table.append(String.format("%n  board %d: %d m", entry.getKey(), entry.getValue()));
    }
    if (best.isEmpty() || (board != null && !best.containsKey(board))) table.append(" (no scores yet)");
    LocalServices.print(table.toString());
  }

  private void load() {
    if (!Files.isRegularFile(file)) return;
    try {
      for (String line : Files.readAllLines(file, StandardCharsets.UTF_8)) {
        final String[] fields = line.trim().split("\\s+");
        if (fields.length != 2) continue;
        try {
          best.put(Integer.parseInt(fields[0]), Integer.parseInt(fields[1]));
        } catch (NumberFormatException e) {
          LocalServices.print("leaderboard: skipped a damaged line: " + line);
        }
      }
    } catch (IOException e) {
      LocalServices.print("leaderboard: cannot read " + file + ": " + e);
    }
  }

  private void save() {
    final List<String> lines = new ArrayList<>();
    for (Map.Entry<Integer, Integer> entry : best.entrySet())
      lines.add(entry.getKey() + " " + entry.getValue());
    try {
      Files.createDirectories(file.getParent());
      Files.write(file, lines, StandardCharsets.UTF_8);
    } catch (IOException e) {
      LocalServices.print("leaderboard: cannot write " + file + ": " + e);
    }
  }
}
