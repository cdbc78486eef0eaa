/*
 * Measures, seed by seed, how far the same traffic lets three autopilots and a proof get, then
 * turns the results into JSON or a text table. examineSeeds forks workers that take seed offsets
 * from one shared counter, run examineSeed on each and send the finished SeedReport as raw bytes
 * through a pipe. The parent drains the pipes, reaps the workers and sorts the reports by seed,
 * since they arrive in whatever order they finish. The two output functions only read those sorted
 * reports, and the index of a driver means the same driver throughout.
 */
#include "FairnessReport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <numeric>
#include <set>

#include "Game/Model/GameTypes.h"
#include "JsonWriter.h"
#include "SimRunner.h"
#include "engine/base/Random.h"

namespace {

// The position here is the index into SeedReport::drivers. kDriverNames, the dodge lookup in
// examineSeed and the column order of survivalTable depend on it, so a reordering has to touch
// them together.
constexpr DrivingPolicy kDrivers[kFairnessDrivers] = {DrivingPolicy::None, DrivingPolicy::Dodge,
                                                      DrivingPolicy::Solver};
constexpr const char* kDriverNames[kFairnessDrivers] = {"none", "dodge", "solver"};
constexpr int kLevels = 4;
// Five seconds of driving at 90 steps a second.
constexpr long long kSoonSteps = 450;

// One metre is 100 units of scrolling, and the cast drops the fraction: 12345 units give 123
// metres.
int scoreOf(float scrolled) {
  return static_cast<int>(scrolled * 0.01f);
}

// Seeds a fresh random source for this one run, so the result depends on the seed, policy and
// config and not on what the process ran before. That is what lets the drivers be compared with
// each other and with the proof.
DriverOutcome drive(std::uint64_t seed, DrivingPolicy policy, const FairnessConfig& config) {
  engine::SeededRandom random(seed);
  engine::ScopedRandomSource scope(random);
  RunConfig run;
  run.character = config.character;
  run.steps = config.steps;
  run.dt = config.dt;
  run.policy = policy;
  run.continues = config.continues;
  const RunResult result = runSimulation(run);
  DriverOutcome outcome;
  outcome.crashed = !result.crashes.empty();
  // The first crash is kept even when continues let the run go on; examineSeed uses it as the
  // proof's mistake. Without a crash the step stays 0.
  outcome.crashStep = outcome.crashed ? result.crashes.front().step : 0;
  outcome.crashes = static_cast<int>(result.crashes.size());
  outcome.score = result.score;
  outcome.level = result.level;
  return outcome;
}

// A pipe may accept only part of a report at once, so the rest is offered again until nothing is
// left. An interrupted write is repeated; any other failure returns false, possibly with part of
// the data already sent.
bool writeAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The reports of one worker as its pipe delivers them, a part of one kept
// until the rest comes.
struct WorkerPipe {
  pid_t pid = -1;
  int fd = -1;
  // Filled byte by byte from another process, so SeedReport must stay a struct of plain values: a
  // pointer or a string in it would mean nothing on this side.
  SeedReport partial;
  // Bytes of `partial` received so far. It goes back to 0 as soon as a report is complete, so the
  // next read never asks for zero bytes, whose result of 0 would look like the end of the pipe.
  std::size_t have = 0;
};

// Takes what the pipe holds now; false once the worker has closed its end
// (or the pipe failed).
bool readAvailable(WorkerPipe& worker, std::vector<SeedReport>& reports) {
  auto* bytes = reinterpret_cast<char*>(&worker.partial);
  for (;;) {
    const ssize_t got = ::read(worker.fd, bytes + worker.have, sizeof worker.partial - worker.have);
    if (got < 0 && errno == EINTR) continue;
    // The descriptor is non-blocking, so an empty pipe shows up as this error; the worker is still
    // running and the caller goes back to poll.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // A result of 0 means the write end is closed. A half-received report is dropped here, and
    // examineSeeds notices through its count of reports.
    if (got <= 0) return false;
    worker.have += static_cast<std::size_t>(got);
    if (worker.have == sizeof worker.partial) {
      reports.push_back(worker.partial);
      worker.have = 0;
    }
  }
}

// Reads every worker's pipe as it fills, so none waits on a full pipe while
// the parent reads another: the workers run side by side to the end.
void readAllWorkers(std::vector<WorkerPipe>& workers, std::vector<SeedReport>& reports) {
  std::vector<pollfd> open;
  for (const WorkerPipe& w : workers) open.push_back({w.fd, POLLIN, 0});
  while (!open.empty()) {
    if (::poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Goes backwards because finished pipes are erased on the way: the entries that move down have
    // already been handled.
    for (std::size_t i = open.size(); i-- > 0;) {
      // poll also reports a hang-up or an error here, although only POLLIN was asked for, so a
      // worker that has finished still leads to the read that finds the end.
      if (open[i].revents == 0) continue;
      // `open` shrinks while `workers` keeps its size, so their indexes drift apart and the
      // descriptor is what links them.
      auto worker = std::find_if(workers.begin(), workers.end(),
                                 [&](const WorkerPipe& w) { return w.fd == open[i].fd; });
      if (readAvailable(*worker, reports)) continue;
      ::close(worker->fd);
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// The next seed for any worker to take, in memory the forked workers share:
// seeds differ a lot in cost, so a worker that is done early takes more
// rather than waiting on a fixed share.
std::atomic<std::uint64_t>* sharedSeedCounter() {
  // The mapping has to exist before the first fork. MAP_SHARED makes the children's increments
  // visible to each other; ordinary memory would give each child its own copy, and each would
  // examine the whole range.
  void* memory = ::mmap(nullptr, sizeof(std::atomic<std::uint64_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  return new (memory) std::atomic<std::uint64_t>(0);
}

// Picks the nearest rank, without interpolation, from scores that must already be ascending. With
// ten scores and a share of 0.25, 0.25 * 9 + 0.5 = 2.75 is cut to index 2, the third smallest.
// Shares 0 and 1 give the first and the last score; an empty list gives 0.
int percentile(const std::vector<int>& sorted, double share) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

// Takes the scores by value because it sorts them, leaving the caller's order alone.
void writeDistribution(JsonWriter& json, std::vector<int> scores, long long crashes) {
  std::sort(scores.begin(), scores.end());
  // The 0.0 makes the sum run in double; an integer start value would add up in int and could
  // overflow over many long runs.
  const double total = std::accumulate(scores.begin(), scores.end(), 0.0);
  json.beginObject()
      .member("meanMetres",
              static_cast<float>(scores.empty() ? 0.0 : total / static_cast<double>(scores.size())))
      .member("crashes", crashes);
  json.key("metres").beginObject();
  const std::pair<const char*, double> marks[] = {{"min", 0},      {"p10", 0.1},  {"p25", 0.25},
                                                  {"median", 0.5}, {"p75", 0.75}, {"p90", 0.9},
                                                  {"max", 1}};
  for (const auto& [name, share] : marks) json.member(name, percentile(scores, share));
  json.endObject().endObject();
}

// Relates forced crashes to the runs that got far enough to meet them. The crashes counted are
// those listed in the reports, at most kListedForcedCrashes for each run.
void writeLevels(JsonWriter& json, const std::vector<SeedReport>& reports) {
  long long forcedTotal = 0;
  for (const SeedReport& r : reports) forcedTotal += r.forcedCount;
  json.key("levels").beginArray();
  for (int level = 0; level < kLevels; ++level) {
    long long reaching = 0;
    long long forced = 0;
    for (const SeedReport& r : reports) {
      // Reaching is cumulative: a proof that ended on level 2 counts for levels 0, 1 and 2, while
      // a crash below counts only for the level it happened on.
      if (r.provenLevel >= level) ++reaching;
      for (int i = 0; i < r.forcedCount; ++i) forced += r.forcedCrashes[i].level == level ? 1 : 0;
    }
    json.beginObject()
        .member("level", level)
        .member("runsReaching", reaching)
        .member("forcedCrashes", forced)
        .member("forcedPerRunReaching",
                reaching ? static_cast<float>(forced) / static_cast<float>(reaching) : 0.0f)
        .member("shareOfForcedCrashes",
                forcedTotal ? static_cast<float>(forced) / static_cast<float>(forcedTotal) : 0.0f)
        .endObject();
  }
  json.endArray();
}

void writeRun(JsonWriter& json, const SeedReport& r) {
  json.beginObject()
      .member("seed", static_cast<long long>(r.seed))
      .member("forced", r.forced)
      .member("provenMetres", r.provenScore)
      .member("provenLevel", r.provenLevel);
  // 0 means that the proof was given no mistake, so the member is left out.
  if (r.mistakeStep > 0) json.member("mistakeStep", r.mistakeStep);
  if (r.forced) {
    json.member("forcedStep", r.forcedStep);
    json.key("forcedCrashes").beginArray();
    for (int i = 0; i < r.forcedCount; ++i) {
      const ForcedCrashSummary& c = r.forcedCrashes[i];
      json.beginObject()
          .member("step", c.step)
          .member("metres", c.score)
          .member("level", c.level)
          .member("drivingSeconds", static_cast<float>(c.drivingSteps) / 90.0f)
          .member("afterContinue", c.afterContinue)
          .endObject();
    }
    json.endArray();
    // Several forcing cars can share a slot; the set lists each slot once, in ascending order, so
    // slots 5, 3, 5 become 3, 5.
    std::set<int> rows;
    for (int i = 0; i < r.forcingCount; ++i) rows.insert(r.forcing[i].slot);
    json.key("rows").beginArray();
    for (const int row : rows) json.value(row);
    json.endArray().key("cars").beginArray();
    for (int i = 0; i < r.forcingCount; ++i) {
      writeForcingCarJson(json, r.forcing[i]);
    }
    json.endArray();
    int swapped = 0;
    int barricades = 0;
    for (int i = 0; i < r.forcingCount; ++i) {
      // Compares the speed at the car's last cut with the speed noted when it was set on the road.
      // A car without such a note carries its current speed in both fields and is not counted.
      swapped += r.forcing[i].speed != r.forcing[i].spawnSpeed ? 1 : 0;
      barricades += r.forcing[i].type == kCarTypeBarricade ? 1 : 0;
    }
    json.member("carsWithSwappedSpeeds", swapped).member("barricades", barricades);
  }
  for (int d = 0; d < kFairnessDrivers; ++d) {
    const DriverOutcome& o = r.drivers[d];
    json.key(kDriverNames[d]).beginObject().member("metres", o.score).member("level", o.level);
    if (o.crashed) json.member("crashStep", o.crashStep).member("crashes", o.crashes);
    json.endObject();
  }
  json.endObject();
}

}  // namespace

// The drivers run before the proof because the proof may need the step at which dodge first
// crashed.
SeedReport examineSeed(std::uint64_t seed, const FairnessConfig& config) {
  SeedReport report;
  report.seed = seed;
  for (int d = 0; d < kFairnessDrivers; ++d) report.drivers[d] = drive(seed, kDrivers[d], config);
  const DriverOutcome& dodge = report.drivers[1];
  // Without a continue, a mistake would simply end the proof at that step, so it is passed on only
  // when the run can resume after it.
  if (config.continues > 0 && dodge.crashed) report.mistakeStep = dodge.crashStep;
  {
    // Seeded again from the start, so the proof draws the same random sequence as the drivers did.
    // The block ends the scope of this source together with the proof.
    engine::SeededRandom random(seed);
    engine::ScopedRandomSource scope(random);
    ProofConfig proof;
    proof.character = config.character;
    proof.steps = config.steps;
    proof.dt = config.dt;
    proof.continues = config.continues;
    if (report.mistakeStep > 0) proof.mistakes.push_back(report.mistakeStep);
    const ProofResult result = proveRun(proof);
    report.forced = !result.survives;
    report.forcedStep = result.forcedStep;
    // A forced crash on the last simulated step is the one that ended the run, so distance and
    // level are taken from the crash itself. An earlier one was followed by a continue, and the
    // totals of the run apply.
    const bool ended = !result.forced.empty() && result.forced.back().step == result.steps;
    report.provenScore = scoreOf(ended ? result.forced.back().scrolled : result.scrolled);
    report.provenLevel = ended ? result.forced.back().level : result.level;
    // The report has fixed arrays so that it can cross the pipe as one block; of 20 forced crashes
    // the first 16 are kept. The forcing cars below are cut off in the same way.
    report.forcedCount = std::min(kListedForcedCrashes, static_cast<int>(result.forced.size()));
    for (int i = 0; i < report.forcedCount; ++i) {
      const ForcedCrash& c = result.forced[static_cast<std::size_t>(i)];
      report.forcedCrashes[i] = {c.step, scoreOf(c.scrolled), c.level, c.drivingSteps,
                                 c.afterContinue};
    }
    report.forcingCount = std::min(kListedForcingCars, static_cast<int>(result.forcingCars.size()));
    std::copy_n(result.forcingCars.begin(), report.forcingCount, report.forcing);
  }
  return report;
}

std::vector<SeedReport> examineSeeds(std::uint64_t first, std::uint64_t last,
                                     const FairnessConfig& config, std::string& error) {
  // Both ends count, so seeds 5 to 9 make 5. `first` must not exceed `last`, because the
  // subtraction is unsigned and would wrap.
  const std::uint64_t count = last - first + 1;
  const auto jobs = static_cast<std::uint64_t>(std::max(1, config.jobs));
  // A worker without a seed would be pointless: 8 jobs for 3 seeds start 3 processes. A job count
  // below 1 is treated as 1.
  const std::uint64_t workers = std::min(jobs, count);
  // fork copies the stdio buffers, so text still waiting in them could be printed once more by a
  // child.
  std::fflush(stdout);
  std::fflush(stderr);
  std::atomic<std::uint64_t>* next = sharedSeedCounter();
  if (!next) {
    error = "no memory to share among the fairness workers";
    return {};
  }
  std::vector<WorkerPipe> children;
  for (std::uint64_t w = 0; w < workers; ++w) {
    int fds[2];
    // Stops starting workers but still collects from those already running; the shortfall in
    // `children` marks the whole call as failed further down.
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // Becomes the exit status that the parent checks. The child leaves through _exit, so it
      // neither runs the parent's exit handlers nor returns into the caller's code.
      bool ok = true;
      // Each fetch_add hands out an offset no other worker gets. With 5 seeds and 2 workers,
      // offsets 0 to 4 are examined, and 5 and 6 tell the two workers to stop.
      for (std::uint64_t i = next->fetch_add(1); i < count && ok; i = next->fetch_add(1)) {
        const SeedReport report = examineSeed(first + i, config);
        ok = writeAll(fds[1], &report, sizeof report);
      }
      ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, before the next fork. A copy left open here, or
    // inherited by a later worker, would keep the pipe from ever reporting its end.
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    WorkerPipe child;
    child.pid = pid;
    child.fd = fds[0];
    children.push_back(child);
  }
  std::vector<SeedReport> reports;
  reports.reserve(count);
  bool failed = children.size() != workers;
  // Has to come before waitpid: a worker blocked on a full pipe cannot exit, and waiting for it
  // first would hang both sides.
  readAllWorkers(children, reports);
  // Goes on after a failure so that the remaining children are reaped too.
  for (const WorkerPipe& child : children) {
    int status = 0;
    if (::waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
      failed = true;
  }
  ::munmap(next, sizeof *next);
  // The result is whole or empty: even when the exit codes look good, a missing report fails the
  // call.
  if (failed || reports.size() != count) {
    error = "a fairness worker process failed";
    return {};
  }
  // Makes the output independent of the number of jobs; fairnessToJson also takes its first and
  // last seed from the two ends.
  std::sort(reports.begin(), reports.end(),
            [](const SeedReport& a, const SeedReport& b) { return a.seed < b.seed; });
  return reports;
}

std::string fairnessToJson(const std::vector<SeedReport>& reports, const FairnessConfig& config) {
  std::string out;
  JsonWriter json(out);
  long long forced = 0;
  for (const SeedReport& r : reports) forced += r.forced ? 1 : 0;
  json.beginObject()
      .member("firstSeed", static_cast<long long>(reports.empty() ? 0 : reports.front().seed))
      .member("lastSeed", static_cast<long long>(reports.empty() ? 0 : reports.back().seed))
      .member("runs", static_cast<long long>(reports.size()))
      .member("steps", config.steps)
      .member("dt", config.dt)
      .member("character", config.character)
      .member("continues", config.continues)
      .member("forcedRuns", forced)
      .member("survivableRuns", static_cast<long long>(reports.size()) - forced);
  writeLevels(json, reports);
  long long afterContinue = 0;
  long long soonAfterContinue = 0;
  for (const SeedReport& r : reports)
    for (int i = 0; i < r.forcedCount; ++i) {
      afterContinue += r.forcedCrashes[i].afterContinue ? 1 : 0;
      // The limit is inclusive: a forced crash on driving step 450 after a continue counts, one on
      // step 451 does not.
      soonAfterContinue +=
          r.forcedCrashes[i].afterContinue && r.forcedCrashes[i].drivingSteps <= kSoonSteps ? 1 : 0;
    }
  json.member("forcedAfterAContinue", afterContinue)
      .member("forcedWithin5sAfterAContinue", soonAfterContinue);
  json.key("drivers").beginObject();
  // Runs one index past the drivers: the extra round stands for the proof, which has no entry in
  // `drivers` or kDriverNames, so both lookups are guarded by the comparison.
  for (int d = 0; d <= kFairnessDrivers; ++d) {
    std::vector<int> scores;
    long long crashes = 0;
    for (const SeedReport& r : reports) {
      const bool isProof = d == kFairnessDrivers;
      scores.push_back(isProof ? r.provenScore : r.drivers[d].score);
      // For the proof this counts listed forced crashes only; the mistake it was made to repeat
      // from dodge is not among them unless no position was left at that step anyway.
      crashes += isProof ? r.forcedCount : r.drivers[d].crashes;
    }
    json.key(d == kFairnessDrivers ? "proven" : kDriverNames[d]);
    writeDistribution(json, std::move(scores), crashes);
  }
  json.endObject().key("seeds").beginArray();
  for (const SeedReport& r : reports) writeRun(json, r);
  json.endArray().endObject();
  return out;
}

std::string survivalTable(const std::vector<SeedReport>& reports) {
  int farthest = 0;
  for (const SeedReport& r : reports) {
    farthest = std::max(farthest, r.provenScore);
    for (const DriverOutcome& o : r.drivers) farthest = std::max(farthest, o.score);
  }
  std::string table = "# metres none dodge solver proven\n";
  // At least 1, so that an empty list yields a single row of zeros instead of a division by zero.
  const double total = static_cast<double>(std::max<std::size_t>(1, reports.size()));
  char line[128];
  for (int metres = 0; metres <= farthest; ++metres) {
    int reached[kFairnessDrivers + 1] = {};
    for (const SeedReport& r : reports) {
      // Adds 1 for each run that got at least this far. If dodge scored 10, 20, 20 and 40 over
      // four seeds, its share in row 20 is 3 / 4 = 0.7500 and in row 21 it is 0.2500.
      for (int d = 0; d < kFairnessDrivers; ++d) reached[d] += r.drivers[d].score >= metres;
      reached[kFairnessDrivers] += r.provenScore >= metres;
    }
    std::snprintf(line, sizeof line, "%d %.4f %.4f %.4f %.4f\n", metres, reached[0] / total,
                  reached[1] / total, reached[2] / total, reached[3] / total);
    table += line;
  }
  return table;
}
