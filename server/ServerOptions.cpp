/*
 * Reads the command line into a ServerOptions that starts from its defaults, walking the arguments
 * once from left to right, so a repeated option takes its last value. Flags stand alone, while
 * other options take the argument after them, and numbers must pass a range check before they are
 * narrowed into a field. The first bad argument ends the walk with no options and a message in the
 * caller's error string. Folder and database texts are stored as given, without a look at the
 * disk.
 */
#include "ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace leaderboard {
namespace {

// The whole text must be one decimal number: "80x" stops before the end, an empty text finds no
// digits, and a number too big for long long gives an error code, so all three answer false. A
// number that parses but lies out of range has already been written to value, so use value only
// after true.
bool number(std::string_view text, long long low, long long high, long long& value) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size() && value >= low &&
         value <= high;
}

}  // namespace

const char* serverUsage() {
  return "usage: tarmaquest-server [options]   (./run --server [options])\n"
         "  --port N            the port (default 8090; 0 picks a free one)\n"
         "  --host ADDRESS      the address to listen on (default 127.0.0.1)\n"
         "  --db FILE|postgresql://...  the SQLite file (default leaderboard.sqlite in the\n"
         "                      data folder) or a PostgreSQL connection string\n"
         "  --data-dir DIR      the data folder (default the game's)\n"
         "  --assets DIR        the game's assets, whose models size the cars\n"
         "  --rate-limit N      requests a minute from one address (default 120; 0: none)\n"
         "  --token-hours H     how long a run's token may wait for its run (default 24)\n"
         "  --threads N         requests served at once (default one a core)\n"
         "  --user NAME         who the server becomes when started as root (default nobody)\n"
         "  --proof-steps N     the daily road's proof length in steps (default 54000, ten\n"
         "                      minutes)\n"
         "  --no-real-time-check  rank runs faster than real time (load tests only)\n"
         "  -h, --help          this text\n";
}

std::string defaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, and so is an empty one. With HOME unset as well, the
  // folder is ./.local/share/tarmaquest under the working directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tarmaquest";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/tarmaquest";
}

std::optional<ServerOptions> parseServerOptions(int argc, char** argv, std::string& error) {
  ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[i + 1] : "";
    long long n = 0;
    // Fills the error and answers nullopt, so a failing branch can report and leave the function
    // in one return.
    auto needs = [&](const char* what) {
      error = std::string(arg) + " needs " + what;
      return std::nullopt;
    };
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--no-real-time-check") {
      options.service.checkRealTime = false;
      continue;
    }
    // The flags have continued by now, so --port as the last argument stops here with "--port
    // needs a value".
    if (!hasValue) return needs("a value");
    ++i;
    if (arg == "--port") {
      if (!number(value, 0, 65535, n)) return needs("a port from 0 to 65535");
      options.port = static_cast<int>(n);
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--db") {
      options.db = value;
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--assets") {
      options.assets = value;
    } else if (arg == "--user") {
      options.user = value;
    } else if (arg == "--rate-limit") {
      if (!number(value, 0, 1000000, n)) return needs("a number of requests a minute");
      options.service.requestsPerMinute = static_cast<int>(n);
    } else if (arg == "--token-hours") {
      if (!number(value, 1, 24 * 365, n)) return needs("a number of hours");
      // The bound keeps this within an int: 8760 hours are 31536000 seconds.
      options.service.tokenLifetimeSeconds = static_cast<int>(n * 3600);
    } else if (arg == "--threads") {
      if (!number(value, 1, 1024, n)) return needs("a number of threads");
      options.service.threads = static_cast<int>(n);
    } else if (arg == "--proof-steps") {
      if (!number(value, 1, 90LL * 3600, n)) return needs("a number of steps");
      options.service.proofSteps = n;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace leaderboard
