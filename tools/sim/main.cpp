// tarmaquest-sim: the run simulation from the command line (see --help).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "FairnessReport.h"
#include "Game/Manager/Model3DManager.h"
#include "InputFile.h"
#include "JsonWriter.h"
#include "ReplayRandom.h"
#include "RunProver.h"
#include "SimOptions.h"
#include "SimRunner.h"
#include "SizeTableFile.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace {

// As the game's: 2 a wrong argument, 3 an output not written in full.
constexpr int kExitViolations = 1;
constexpr int kExitUsage = 2;
constexpr int kExitOutputLost = 3;
// Tested before the violations in run(), so a run that both ran out of numbers and broke an
// invariant exits with 4, not 1.
constexpr int kExitRandomRanOut = 4;
// 64 shifted left by 20 is 67108864 bytes, the limit handed to readInputFile for the script.
constexpr std::size_t kMaxInputFileBytes = std::size_t{64} << 20;

int fail(const std::string& message) {
  std::fprintf(stderr, "tarmaquest-sim: %s\n", message.c_str());
  return kExitUsage;
}

// `what` has to read as the object of "cannot write ... in full", which is why the write helpers
// below put only a noun phrase and a path in `error`.
int outputLost(const std::string& what) {
  std::fprintf(stderr, "tarmaquest-sim: cannot write %s in full (is the disk full?)\n",
               what.c_str());
  return kExitOutputLost;
}

// The flush pushes out what is still buffered, and ferror catches a write that failed earlier,
// which a later successful flush would not report.
bool stdoutWritten() {
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// Output files are made before the run, so that a wrong path is a bad argument
// found at once rather than a lost hour.
bool createOutputFiles(const SimOptions& options, std::string& error) {
  // Stops at the first path that cannot be opened; files made earlier in the list stay behind,
  // empty. The temporary stream closes at once, so no handle is held during the run.
  for (const auto& [path, what] :
       {std::pair{options.recordRandom, "random file"},
        std::pair{options.recordInput, "input file"}, std::pair{options.prove, "proof file"},
        std::pair{options.plotData, "plot data file"}}) {
    // Opened to append, so that nothing is lost before the run (a recording may be
    // read as the run's input too); the real write truncates it.
    if (path.empty() || std::ofstream(path, std::ios::app)) continue;
    error = std::string("cannot write ") + what + " '" + path + "'";
    return false;
  }
  return true;
}

// Goes up two levels from the executable: /a/build/sim gives /a/assets. When the link cannot be
// read the error is dropped, the path is empty and the result is the relative folder "assets".
std::string defaultAssetsFolder() {
  std::error_code ignored;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return (executable.parent_path().parent_path() / "assets").string();
}

// Measures the models under the assets folder, or installs the --sizes table;
// `where` names the source of the sizes.
bool installCatalogue(const SimOptions& options, std::string& where, std::string& error) {
  // A given size table wins over the assets folder: this branch returns before a search path is
  // added or a model is looked for.
  if (!options.sizes.empty()) {
    auto table = readSizeTableFile(options.sizes, error);
    if (!table) return false;
    Model3DManager::installSizeTable(std::move(*table));
    where = "in " + options.sizes;
    return true;
  }
  const std::string folder = options.assets.empty() ? defaultAssetsFolder() : options.assets;
  // The search path has to be in place before getInstance() below, which is where the models get
  // loaded and measured.
  engine::FileUtils::getInstance().addSearchPath(folder + "/models");
  engine::LogCapture quiet;  // one line per model that fails to load
  Model3DManager::getInstance();
  if (options.verbose)
    for (const auto& line : quiet.lines()) std::fprintf(stderr, "%s\n", line.c_str());
  where = "in " + folder + "/models";
  return true;
}

// The run needs the road and the first character to have a width.
bool checkRunnableSizes(const std::string& where, std::string& error) {
  // Reports the first name without a positive width, so if both are zero only the road is
  // mentioned. `where` completes the sentence, as in "as zero in FOLDER/models".
  engine::LogCapture quiet;
  const auto* catalogue = Model3DManager::getInstance();
  for (const char* name : {"road_1_1", "player_1"}) {
    if (catalogue->getModelSize(name).width > 0) continue;
    error = std::string("the model catalogue measures ") + name + " as zero " + where +
            "; generate the models or pass --sizes FILE";
    return false;
  }
  return true;
}

// Member order matters: destruction runs backwards, so the scope goes first, then the recorder it
// may refer to, then the base source the recorder reads from. `file` owns nothing; it points into
// `base`, and is null unless the numbers come from a file.
struct RandomSetup {
  std::unique_ptr<engine::RandomSource> base;
  std::unique_ptr<RecordingRandom> recorder;
  std::unique_ptr<engine::ScopedRandomSource> scope;
  const FileRandom* file = nullptr;
};

// Installs the source for as long as `setup` lives. A file of numbers wins over a seed, and a seed
// over the system's source. On failure nothing has been installed.
bool setUpRandom(const SimOptions& options, RandomSetup& setup, std::string& error) {
  if (!options.randomFile.empty()) {
    auto numbers = readRandomFile(options.randomFile, error);
    if (!numbers) return false;
    auto file = std::make_unique<FileRandom>(std::move(*numbers));
    // Taken before the move, which leaves `file` null; the object itself stays where it is, so the
    // pointer remains good.
    setup.file = file.get();
    setup.base = std::move(file);
  } else if (options.seed) {
    setup.base = std::make_unique<engine::SeededRandom>(*options.seed);
  } else {
    setup.base = std::make_unique<engine::SystemRandom>();
  }
  // The scope gets the outermost source: the recorder when there is one, so that each number drawn
  // passes through it, otherwise the base itself.
  engine::RandomSource* source = setup.base.get();
  if (!options.recordRandom.empty()) {
    setup.recorder = std::make_unique<RecordingRandom>(*setup.base);
    source = setup.recorder.get();
  }
  setup.scope = std::make_unique<engine::ScopedRandomSource>(*source);
  return true;
}

bool writeInputFile(const std::string& path, const std::vector<InputEvent>& events,
                    std::string& error) {
  std::ofstream file(path, std::ios::trunc);
  for (const InputEvent& event : events) file << formatInputEvent(event);
  // Closed before the test because the last buffered bytes are written here; a disk that fills up
  // at this point shows only in the stream state afterwards.
  file.close();
  if (!file) error = "input file '" + path + "'";
  return static_cast<bool>(file);
}

void printTextSummary(const RunResult& result) {
  std::printf("steps %lld, scrolled %.1f, score %d, level %d, crashes %zu, continues %d\n",
              result.steps, static_cast<double>(result.scrolled), result.score, result.level,
              result.crashes.size(), result.continuesUsed);
  std::printf("cars spawned %lld, refused %lld, destroyed %lld, passed %lld, removed %lld\n",
              result.counters.carsSpawned, result.carsRefused, result.counters.carsDestroyed,
              result.counters.carsPassed, result.counters.carsRemoved);
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream file(path, std::ios::trunc);
  file << text;
  file.close();
  if (!file) error = "plot data file '" + path + "'";
  return static_cast<bool>(file);
}

// `step` is the unfinished step, so callers pass the complete steps plus one: after 100 complete
// steps the message names step 101.
int randomRanOut(const SimOptions& options, const FileRandom& file, long long step) {
  std::fprintf(stderr,
               "tarmaquest-sim: the random file '%s' ran out after %zu numbers, during step "
               "%lld; the run stopped there\n",
               options.randomFile.c_str(), file.used(), step);
  return kExitRandomRanOut;
}

// `replay` is finished JSON text, so it is appended raw. For that the writer's object is left
// open, and the comma and closing brace are added by hand.
std::string proofToJson(const ProofResult& proof, bool agrees, const std::string& replay) {
  std::string out;
  JsonWriter json(out);
  json.beginObject().member("proof", std::string_view(proof.survives ? "survives" : "forced"));
  if (proof.survives) {
    json.member("survivedSteps", proof.steps);
  } else {
    json.key("forcedSteps").beginArray();
    for (const ForcedCrash& crash : proof.forced) json.value(crash.step);
    json.endArray();
    // The score is the scrolled distance times 0.01, cut to a whole number: 12345 gives 123.
    json.member("forcedStep", proof.forcedStep)
        .member("forcedScore", static_cast<int>(proof.forcedScrolled * 0.01f))
        .member("forcedLevel", proof.forcedLevel);
    json.key("forcingCars").beginArray();
    for (const ForcingCar& car : proof.forcingCars) writeForcingCarJson(json, car);
    json.endArray();
  }
  json.member("replayAgrees", agrees);
  return out + ",\"replay\":" + replay + "}";
}

// The replay crashes exactly at the forced steps, and reaches the end when the proof did.
bool replayAgrees(const ProofResult& proof, const RunResult& replay) {
  // Comparing the counts first keeps the index in the loop below within both lists.
  if (replay.crashes.size() != proof.forced.size()) return false;
  for (std::size_t i = 0; i < proof.forced.size(); ++i)
    if (replay.crashes[i].step != proof.forced[i].step) return false;
  // A proof whose last forced crash falls on its final step does not count as reaching the end.
  // With 9000 steps and a last crash at 8000 the replay must also complete 9000; with the crash at
  // 9000 its length is not compared.
  const bool proofReachedEnd = proof.forced.empty() || proof.forced.back().step < proof.steps;
  return !proofReachedEnd || replay.steps == proof.steps;
}

// Proves the run, writes the steering, and replays it through the ordinary run.
int prove(const SimOptions& options, RunConfig config) {
  std::string error;
  ProofResult proof;
  {
    // The inner block ends this setup before the second one is made, so a seed or a file starts
    // again from its first number and the replay meets the same sequence as the proof.
    RandomSetup random;
    if (!setUpRandom(options, random, error)) return fail(error);
    ProofConfig proofConfig;
    proofConfig.character = config.character;
    proofConfig.steps = config.steps;
    proofConfig.dt = config.dt;
    proofConfig.continues = config.continues;
    proofConfig.randomFile = random.file;
    proof = proveRun(proofConfig);
    if (proof.randomRanOut) return randomRanOut(options, *random.file, proof.steps + 1);
  }
  // Replaces whatever script was loaded into the config. The steering is written before the
  // replay, so it is on disk even if the two disagree.
  config.input = proofInput(proof);
  if (!writeInputFile(options.prove, config.input, error)) return outputLost(error);
  RandomSetup random;
  if (!setUpRandom(options, random, error)) return fail(error);
  config.randomFile = random.file;
  const RunResult replay = runSimulation(config);
  const bool agrees = replayAgrees(proof, replay);
  if (options.json) {
    std::printf("%s\n", proofToJson(proof, agrees, runResultToJson(replay, config)).c_str());
  } else {
    if (proof.survives)
      std::printf("proof: a steering survives all %lld steps\n", proof.steps);
    else
      std::printf("proof: every steering has crashed by step %lld (score %d, level %d)\n",
                  proof.forcedStep, static_cast<int>(proof.forcedScrolled * 0.01f),
                  proof.forcedLevel);
    printTextSummary(replay);
  }
  if (!stdoutWritten()) return outputLost("the summary to standard output");
  // Checked after the summary is out, so the details of a disagreement can still be read there.
  if (!agrees) {
    std::fprintf(stderr, "tarmaquest-sim: the replayed steering did not %s\n",
                 proof.survives ? "survive the run" : "crash at the forced step");
    return kExitViolations;
  }
  return replay.violations.empty() ? 0 : kExitViolations;
}

// Needs options.seeds to hold a value, since the range is read without a test.
int fairness(const SimOptions& options) {
  FairnessConfig config;
  config.character = options.character;
  config.steps = options.stepLimit();
  config.dt = options.dt;
  // hardware_concurrency() may return 0 when the count is unknown; max lifts that to one job.
  config.jobs = options.jobs > 0
                    ? options.jobs
                    : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  config.continues = options.continues;
  std::string error;
  const auto reports = examineSeeds(options.seeds->first, options.seeds->second, config, error);
  if (!error.empty()) return fail(error);
  // The plot table goes first, so when it cannot be written no report is printed.
  if (!options.plotData.empty() && !writeTextFile(options.plotData, survivalTable(reports), error))
    return outputLost(error);
  std::printf("%s\n", fairnessToJson(reports, config).c_str());
  return stdoutWritten() ? 0 : outputLost("the report to standard output");
}

int run(const SimOptions& options) {
  std::string error;
  std::string where;
  if (!installCatalogue(options, where, error)) return fail(error);
  // The table is printed even when it cannot support a run; the exit status then tells whether the
  // road and the first character have a width.
  if (options.catalogue) {
    std::printf("%s\n", sizeTableToJson(Model3DManager::getInstance()->getSizeTable()).c_str());
    if (!stdoutWritten()) return outputLost("the size table to standard output");
    return checkRunnableSizes(where, error) ? 0 : fail(error);
  }
  if (!checkRunnableSizes(where, error)) return fail(error);
  // Comes after the size check, so an unusable catalogue leaves no new output files.
  if (!createOutputFiles(options, error)) return fail(error);
  if (options.fairness) return fairness(options);

  RunConfig config;
  config.character = options.character;
  config.steps = options.stepLimit();
  config.dt = options.dt;
  config.policy = options.policy;
  config.continues = options.continues;
  config.verify = options.verify;
  config.echoLog = options.verbose;
  if (!options.input.empty()) {
    const auto text = readInputFile(options.input, "input file", kMaxInputFileBytes, error);
    if (!text) return fail(error);
    auto events = parseInputScript(*text, error);
    if (!events) return fail("input file '" + options.input + "' " + error);
    config.input = std::move(*events);
  }
  // The deleter closes the trace on the early returns. The normal path releases the pointer
  // instead, so that the result of fclose can be checked.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
  if (!options.trace.empty()) {
    trace.reset(std::fopen(options.trace.c_str(), "w"));
    if (!trace) return fail("cannot write trace file '" + options.trace + "'");
    config.trace = trace.get();
  }
  // Leaves before a source is set up here, because prove() makes its own twice.
  if (!options.prove.empty()) return prove(options, config);
  // Has to outlive the run and the checks after it, which read the recorder and `file`.
  RandomSetup random;
  if (!setUpRandom(options, random, error)) return fail(error);
  config.randomFile = random.file;

  const RunResult result = runSimulation(config);

  // Every output is checked through its last byte: a full disk must not pass for a run
  // whose trace or recordings are empty.
  if (trace && (std::fflush(trace.get()) != 0 || std::ferror(trace.get()) ||
                std::fclose(trace.release()) != 0))
    return outputLost("trace file '" + options.trace + "'");
  if (random.recorder && !writeRandomFile(options.recordRandom, random.recorder->numbers(), error))
    return outputLost(error);
  if (!options.recordInput.empty() &&
      !writeInputFile(options.recordInput, result.appliedInput, error))
    return outputLost(error);
  if (options.json)
    std::printf("%s\n", runResultToJson(result, config).c_str());
  else
    printTextSummary(result);
  if (!stdoutWritten()) return outputLost("the summary to standard output");

  // Placed after the outputs, so a run cut short still leaves its trace, recordings and summary.
  // Only a file can run out, so random.file is set here.
  if (result.stopReason == StopReason::RandomNumbersRanOut)
    return randomRanOut(options, *random.file, result.steps + 1);
  if (!result.violations.empty()) {
    std::fprintf(stderr, "tarmaquest-sim: %zu invariant violations, the first at step %lld: %s\n",
                 result.violations.size(), result.violations.front().step,
                 result.violations.front().detail.c_str());
    return kExitViolations;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseSimOptions(argc, argv, error);
  if (!options) return fail(error);
  if (options->help) {
    std::fputs(simUsage(), stdout);
    return 0;
  }
  return run(*options);
}
