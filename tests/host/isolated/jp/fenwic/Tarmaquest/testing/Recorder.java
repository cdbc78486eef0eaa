package jp.fenwic.Tarmaquest.testing;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The calls the stand-in host classes received, in order, from any thread. */
public final class Recorder {
  private static final List<String> calls = new ArrayList<>();

  private Recorder() {}

  public static synchronized void record(String methodAndSignature, Object... arguments) {
    calls.add(methodAndSignature + (arguments.length == 0 ? "" : " " + Arrays.toString(arguments)));
  }

  /** The calls so far; forgets them. */
  public static synchronized List<String> take() {
    final List<String> taken = new ArrayList<>(calls);
    calls.clear();
    return taken;
  }
}
