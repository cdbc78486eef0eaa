// tarmaquest-loadtest: many clients at once submitting long runs to a real
// leaderboard server on loopback, which is killed part way and started again
// on the same database; then every run answered as ranked is looked for in
// the database. Bounded: a given number of runs, each sent at most twice.
//
//   tarmaquest-loadtest --server BIN --assets DIR --db FILE|postgresql://...
//       [--clients N] [--runs M] [--minutes X] [--kill-at F] [--threads T]

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "Game/Manager/Model3DManager.h"
#include "RunMaker.h"
#include "Storage.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

// Prepares the whole load first, then measures it: main starts the server as a child process,
// fetches a token and a seed for each run, and has worker threads turn the seeds into replays held
// in one vector of jobs. Client threads then post those replays, and one of them restarts the
// server when the count of finished jobs reaches the kill point. The threads share atomics for the
// next job, the current port and whether the kill is over, and a mutex guards the latencies. Last,
// the server is stopped, the jobs are checked against the database, and one JSON line is printed.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string server, assets, db;
  int clients = 32, runs = 400, threads = 0;
  double minutes = 10, killAt = 0.5;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--server")
      options.server = value;
    else if (name == "--assets")
      options.assets = value;
    else if (name == "--db")
      options.db = value;
    else if (name == "--clients")
      options.clients = std::stoi(value);
    else if (name == "--runs")
      options.runs = std::stoi(value);
    else if (name == "--threads")
      options.threads = std::stoi(value);
    else if (name == "--minutes")
      options.minutes = std::stod(value);
    else if (name == "--kill-at")
      options.killAt = std::stod(value);
    else
      return false;
  }
  // Arguments come in pairs after the program's name, so a complete line has an odd argc:
  // "--server BIN --db" gives 4 and is refused, though the loop itself ignores the lone name.
  return argc % 2 == 1 && !options.server.empty() && !options.assets.empty() &&
         !options.db.empty() && options.clients > 0 && options.runs > 0;
}

// Owns one child process at a time; pid_ is -1 when there is none, so stop can be called twice and
// the destructor covers main's early returns. It keeps a reference to the options, which must
// outlive it.
class Server {
 public:
  Server(const Options& options) : options_(options) {}
  ~Server() { stop(SIGTERM); }
  // Answers the port, or -1.
  int start() {
    std::vector<std::string> words = {options_.server,
                                      "--port",
                                      "0",
                                      "--assets",
                                      options_.assets,
                                      "--db",
                                      options_.db,
                                      "--rate-limit",
                                      "0",
                                      "--no-real-time-check"};
    if (options_.threads > 0)
      words.insert(words.end(), {"--threads", std::to_string(options_.threads)});
    // These pointers lead into the strings of words, so words must not change between here and the
    // spawn.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe; the server's error messages still reach this
    // program's own stderr.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end, or the read below would never see the end of the pipe
    // if the server exits without printing a line.
    close(out[1]);
    std::string line;
    char c = 0;
    while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(:(\d+)/)"))) return -1;
    return std::stoi(match[1]);
  }
  // The processor seconds the server has used (read before it is reaped).
  double cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name stands in parentheses and may itself hold spaces or parentheses, so fields
    // are counted from the last closing one.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::string field;
    for (char ch : text.substr(close + 2)) {
      if (ch == ' ')
        fields.push_back(std::move(field)), field.clear();
      else
        field += ch;
    }
    if (fields.size() < 13) return 0;
    // The first field kept is the process state, the third of the file, so 11 and 12 are user and
    // system time in clock ticks. At 100 ticks a second, 250 and 50 make 3 seconds.
    return (std::stod(fields[11]) + std::stod(fields[12])) / sysconf(_SC_CLK_TCK);
  }
  void stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  const Options& options_;
  pid_t pid_ = -1;
};

struct Job {
  std::string token;
  std::string replay;
  double gameSeconds = 0;
  int status = 0;  // the last answer; 0 for none
};

// Answers an empty string, leaving seed untouched, unless the token and seed stand side by side in
// that order as lowercase hex.
std::string tokenOf(const std::string& body, std::string& seed) {
  std::smatch match;
  if (!std::regex_search(body, match,
                         std::regex(R"re("token":"([0-9a-f]+)","seed":"([0-9a-f]+)")re")))
    return {};
  seed = match[2];
  return match[1];
}

// Takes a copy because it sorts. With 10 values, p 0.5 picks index 5, the sixth smallest; the min
// keeps p 1 within the list.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: tarmaquest-loadtest --server BIN --assets DIR --db FILE|URL [--clients N] "
                 "[--runs M] [--minutes X] [--kill-at F] [--threads T]\n");
    return 2;
  }
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  engine::FileUtils::getInstance().addSearchPath(options.assets + "/models");
  Model3DManager::getInstance();

  Server server(options);
  int port = server.start();
  if (port < 0) {
    std::fprintf(stderr, "tarmaquest-loadtest: the server did not start\n");
    return 1;
  }
  // The runs, made before the load: a token each and a perfect driver's run
  // on its road.
  const auto madeFrom = Clock::now();
  // Sized once and never grown, so threads can fill different jobs without a lock.
  std::vector<Job> jobs(static_cast<std::size_t>(options.runs));
  {
    httplib::Client client("127.0.0.1", port);
    std::vector<std::string> seeds(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const auto response = client.Post("/runs");
      if (!response || (jobs[i].token = tokenOf(response->body, seeds[i])).empty()) {
        std::fprintf(stderr, "tarmaquest-loadtest: no token\n");
        return 1;
      }
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> makers;
    // The simulation runs at 90 steps a second: 10 minutes are 54000 steps.
    const long long steps = static_cast<long long>(options.minutes * 60 * 90);
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
      makers.emplace_back([&] {
        // The atomic increment gives each index to a single thread; an index past the end finishes
        // the loop.
        for (std::size_t i; (i = next++) < jobs.size();) {
          const RunRecording run = leaderboard::perfectRun(*parseStreamSeed(seeds[i]), 1, steps);
          jobs[i].replay = encodeRunRecording(run);
          jobs[i].gameSeconds = static_cast<double>(run.stepSeconds.size()) / 90.0;
        }
      });
    for (auto& maker : makers) maker.join();
  }
  const double madeSeconds = std::chrono::duration<double>(Clock::now() - madeFrom).count();

  // The load: the clients take the runs in turn; at the kill point the
  // server is killed and started again, and what got no answer is sent again.
  std::atomic<int> livePort{port};
  std::atomic<std::size_t> next{0}, answered{0};
  std::mutex mutex;
  std::vector<double> latencies;
  const std::size_t killAfter = static_cast<std::size_t>(options.killAt * jobs.size());
  // A kill point outside the range between 0 and 1 counts as already done: the server is never
  // killed, and a failed send does not wait for a restart.
  std::atomic<bool> killed{options.killAt <= 0 || options.killAt >= 1};
  double cpuBeforeKill = 0;
  const auto loadFrom = Clock::now();
  auto send = [&](Job& job) {
    // A new client for each send reads the port afresh, since the restarted server may listen on
    // another one.
    httplib::Client client("127.0.0.1", livePort.load());
    client.set_read_timeout(60, 0);
    const auto started = Clock::now();
    const auto response = client.Post("/runs/" + job.token + "?name=Load&missions=0", job.replay,
                                      "application/octet-stream");
    // Any HTTP status counts as an answer, errors included; only a missing response leads to the
    // second send.
    job.status = response ? response->status : 0;
    if (job.status == 200) {
      const std::lock_guard lock(mutex);
      latencies.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    return job.status != 0;
  };
  std::vector<std::thread> clients;
  for (int c = 0; c < options.clients; ++c)
    clients.emplace_back([&] {
      for (std::size_t i; (i = next++) < jobs.size();) {
        if (!send(jobs[i])) {
          // The server is gone: once it is back, once more.
          while (!killed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          // The result is not looked at: if this fails too, status stays 0 and the run is counted
          // as unanswered.
          send(jobs[i]);
        }
        // Just one thread can see the count equal killAfter, so the restart happens once. With 400
        // runs and 0.5, that is after the 200th finished job.
        if (++answered == killAfter && !killed) {
          const std::lock_guard lock(mutex);
          cpuBeforeKill = server.cpuSeconds();
          server.stop(SIGKILL);
          // The new port is stored before killed is set, because clients waiting on killed send to
          // livePort next.
          livePort = server.start();
          killed = true;
        }
      }
    });
  for (auto& client : clients) client.join();
  const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadFrom).count();
  // The restarted process counts its processor time from zero, so the first one's share, read
  // before the kill, is added.
  const double cpuSeconds = cpuBeforeKill + server.cpuSeconds();
  // Stopped before the database is opened here, so the check rests on what was stored and not on
  // what the server held in memory.
  server.stop(SIGTERM);

  // Every run answered as ranked is in the database.
  std::size_t ranked = 0, lost = 0, refused = 0, unanswered = 0;
  double gameSeconds = 0;
  auto storage = leaderboard::openStorage(options.db, 1);
  for (const Job& job : jobs) {
    gameSeconds += job.gameSeconds;
    if (job.status == 200) {
      ++ranked;
      if (!storage->isRanked(job.token)) ++lost;
    } else if (job.status == 0) {
      ++unanswered;
    } else {
      ++refused;  // a run whose first answer died with the server: its token was taken
    }
  }
  std::printf(
      "{\"runs\":%zu,\"clients\":%d,\"meanGameSeconds\":%.1f,\"madeSeconds\":%.1f,"
      "\"ranked\":%zu,\"refused\":%zu,\"unanswered\":%zu,\"lost\":%zu,\"loadSeconds\":%.2f,"
      "\"rankedPerSecond\":%.1f,\"serverCpuSeconds\":%.2f,\"rankedPerCpuSecond\":%.1f,"
      "\"p50ms\":%.1f,\"p99ms\":%.1f,\"cores\":%u}\n",
      jobs.size(), options.clients, gameSeconds / jobs.size(), madeSeconds, ranked, refused,
      unanswered, lost, loadSeconds, ranked / loadSeconds, cpuSeconds,
      cpuSeconds > 0 ? ranked / cpuSeconds : 0.0, percentile(latencies, 0.5),
      percentile(latencies, 0.99), std::thread::hardware_concurrency());
  // Refused and unanswered runs do not fail the test, but at least one ranked run is required, as
  // with none there would be nothing to lose.
  return lost == 0 && ranked > 0 ? 0 : 1;
}
