package jp.fenwic.Tarmaquest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.TreeMap;

/**
 * Best scores by board, kept in a small text file of "board score" lines, read and written by
 * the game's library (a damaged line costs only itself; a new copy replaces the old one whole).
 */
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

  /** The file's boards as pairs (board, score, ...): every line it can read, up to its size cap. */
  private static native int[] readBoards(String path);

  /** Writes the pairs whole over `path`; null when done, else the reason. */
  private static native String writeBoards(String path, int[] pairs);

  private void load() {
    final int[] pairs = readBoards(file.toString());
    for (int i = 0; i + 1 < pairs.length; i += 2) best.put(pairs[i], pairs[i + 1]);
  }

  private void save() {
    final int[] pairs = new int[best.size() * 2];
    int at = 0;
    for (Map.Entry<Integer, Integer> entry : best.entrySet()) {
      pairs[at++] = entry.getKey();
      pairs[at++] = entry.getValue();
    }
    try {
      Files.createDirectories(file.getParent());
    } catch (IOException e) {
      LocalServices.print("leaderboard: cannot make the folder of " + file + ": " + e);
      return;
    }
    final String failure = writeBoards(file.toString(), pairs);
    if (failure != null) LocalServices.print("leaderboard: " + failure);
  }
}
