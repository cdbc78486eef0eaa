package tarmaquest.testhost;

import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;

/**
 * Runs a scenario whose classes live on a class path of their own, behind a
 * class loader of their own, as a phone's application classes do: the system
 * class path does not see them, so the native library must find them through
 * the loader it captured when it was loaded.
 *
 * <p>Arguments: the isolated class path (a jar), the scenario class, the native
 * library. The scenario's static run() answers the number of failed checks.
 * Success returns from main normally, so a thread the library left attached
 * would keep the machine from exiting and show as a time-out.
 */
public final class IsolatedRun {
  private IsolatedRun() {}

  public static void main(String[] args) throws Exception {
    if (args.length != 3) {
      System.err.println("usage: IsolatedRun <class path> <scenario class> <native library>");
      System.exit(2);
    }
    System.setProperty("tarmaquest.nativeLibrary", args[2]);
    final URL[] path = {Paths.get(args[0]).toUri().toURL()};
    int failures;
    try (URLClassLoader loader = new URLClassLoader(path, IsolatedRun.class.getClassLoader())) {
      final Class<?> scenario = Class.forName(args[1], true, loader);
      failures = (Integer) scenario.getMethod("run").invoke(null);
    }
    if (failures != 0) {
      System.err.println(failures + " check(s) failed");
      System.exit(1);
    }
  }
}
