/*
 * Turns the command line into a filled SimOptions, or into one error text for the first problem
 * met. Two tables map option names to what they do: flags set a bool, while the other options hand
 * the next argument to a setter that checks it and stores it, answering an empty string on
 * success. Conflicts between options are looked for only after the whole line is read, so the
 * order of arguments does not matter there. The step limit is derived on demand from the stored
 * seconds and dt unless a step count was given.
 */
#include "SimOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "engine/base/OptionValue.h"

namespace {

constexpr double kDefaultSeconds = 60;
// A tenth of a millisecond: finer steps only slow a run, and a dt that a double
// holds but a float rounds to zero would make a run of no steps at all.
constexpr double kMinDt = 1e-4;
// Bounds a step count given directly as well as one that comes from dividing seconds by dt.
constexpr long long kMaxSteps = 1'000'000'000;

// Accepts the text only if the number fills it entirely: "12" passes, while "12x", " 12", "+12"
// and an empty text fail. A number too large for T fails as well, and so does "-1" for an unsigned
// T.
template <typename T>
bool parseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [rest, problem] = std::from_chars(text.data(), end, value);
  return problem == std::errc() && rest == end;
}

using Setter = std::function<std::string(SimOptions&, std::string_view)>;

// A number in [low, high] stored into `field` (a T or an optional T).
template <typename T, typename Field>
Setter number(Field SimOptions::*field, T low, T high, const char* what) {
  // T is named by the caller because it decides how the text is parsed; Field may be T or its
  // optional. The lambda keeps the `what` pointer and not a copy of the text, so it must point to
  // something that outlives the setter, such as a string literal.
  return [=](SimOptions& options, std::string_view text) -> std::string {
    T value{};
    // Written as a negated "in range" because from_chars reads "nan" as a double and every
    // comparison with NaN is false: this form refuses it, while `value < low || value > high`
    // would let it through.
    if (!parseNumber(text, value) || !(value >= low && value <= high))
      return std::string("expects ") + what + ", not '" + std::string(text) + "'";
    // Assigning to an optional field also marks it as given, so that `--seed 0` differs from no
    // seed.
    options.*field = value;
    return {};
  };
}

Setter text(std::string SimOptions::*field) {
  return [=](SimOptions& options, std::string_view value) -> std::string {
    // An empty string in these fields means "not given" to checkCombinations, so an empty name
    // must not be stored.
    if (value.empty()) return "expects a file or folder name";
    options.*field = std::string(value);
    return {};
  };
}

std::string setPolicy(SimOptions& options, std::string_view value) {
  if (value == "none")
    options.policy = DrivingPolicy::None;
  else if (value == "dodge")
    options.policy = DrivingPolicy::Dodge;
  else if (value == "solver")
    options.policy = DrivingPolicy::Solver;
  else
    return "expects none, dodge or solver, not '" + std::string(value) + "'";
  return {};
}

// Has its own setter because the number is read and checked as a double but kept as a float.
std::string setDt(SimOptions& options, std::string_view value) {
  double dt = 0;
  // The range is checked before narrowing. The float nearest to 0.0001 is slightly below it (about
  // 0.0000999999975), so checking the float against kMinDt would refuse the smallest value
  // allowed.
  if (!parseNumber(value, dt) || !(dt >= kMinDt && dt <= 1))
    return "expects seconds from 0.0001 to 1, not '" + std::string(value) + "'";
  options.dt = static_cast<float>(dt);
  return {};
}

// "A..B" with A <= B.
std::string setSeeds(SimOptions& options, std::string_view value) {
  // Splits at the first "..": for "10..25" it is found at index 2, giving "10" before it and "25"
  // from index 4. In "1...5" the second part is ".5", which is no whole number and is refused.
  // "7..7" is a range of one seed.
  const auto dots = value.find("..");
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (dots == std::string_view::npos || !parseNumber(value.substr(0, dots), first) ||
      !parseNumber(value.substr(dots + 2), last) || first > last)
    return "expects a range of seeds A..B with A at most B, not '" + std::string(value) + "'";
  options.seeds.emplace(first, last);
  return {};
}

// Built at the first call and then shared. The keys are views of string literals, so they stay
// valid as long as the table does. A limit changed here has to be changed in its message and in
// simUsage too.
const std::map<std::string_view, Setter>& valueOptions() {
  static const std::map<std::string_view, Setter> options = {
      {"--seed", number<std::uint64_t>(&SimOptions::seed, 0, UINT64_MAX, "a whole number")},
      {"--random-file", text(&SimOptions::randomFile)},
      {"--record-random", text(&SimOptions::recordRandom)},
      {"--character", number<int>(&SimOptions::character, 1, 10, "a character from 1 to 10")},
      {"--seconds", number<double>(&SimOptions::seconds, 0.0, 1e7, "seconds from 0 to 10000000")},
      {"--steps",
       number<long long>(&SimOptions::steps, 0, kMaxSteps, "a step count from 0 to 1000000000")},
      {"--dt", setDt},
      {"--policy", setPolicy},
      {"--input", text(&SimOptions::input)},
      {"--record-input", text(&SimOptions::recordInput)},
      {"--continue",
       number<int>(&SimOptions::continues, 0, 1'000'000, "a count from 0 to 1000000")},
      {"--trace", text(&SimOptions::trace)},
      {"--assets", text(&SimOptions::assets)},
      {"--sizes", text(&SimOptions::sizes)},
      {"--prove", text(&SimOptions::prove)},
      {"--seeds", setSeeds},
      {"--jobs", number<int>(&SimOptions::jobs, 1, 1024, "a job count from 1 to 1024")},
      {"--plot-data", text(&SimOptions::plotData)},
  };
  return options;
}

// Each name leads to the bool it sets; two names may share one, as --help and -h do. A name
// belongs in this table or in valueOptions, not both, since the flags are looked up first.
const std::map<std::string_view, bool SimOptions::*>& flagOptions() {
  static const std::map<std::string_view, bool SimOptions::*> flags = {
      {"--help", &SimOptions::help},           {"-h", &SimOptions::help},
      {"--json", &SimOptions::json},           {"--verify", &SimOptions::verify},
      {"--catalogue", &SimOptions::catalogue}, {"--verbose", &SimOptions::verbose},
      {"--fairness", &SimOptions::fairness},
  };
  return flags;
}

// Answers the first conflict found, or an empty string. It needs the final values, so it runs
// after the last argument has been stored.
std::string checkCombinations(const SimOptions& options) {
  if (options.seed && !options.randomFile.empty())
    return "--seed and --random-file exclude each other";
  if (options.seconds && options.steps) return "--seconds and --steps exclude each other";
  // Only the resulting policy is known here, so `--policy none` counts as no policy and may stand
  // beside --input.
  if (!options.input.empty() && options.policy != DrivingPolicy::None)
    return "--input and --policy dodge or solver exclude each other";
  if (!options.prove.empty()) {
    if (!options.seed && options.randomFile.empty())
      return "--prove needs the traffic fixed by --seed or --random-file";
    if (!options.input.empty() || options.policy != DrivingPolicy::None)
      return "--prove finds the steering itself: no --input or --policy";
  }
  // The two differ exactly when one is given without the other, so this one test covers both
  // mistakes.
  if (options.fairness != options.seeds.has_value())
    return "--fairness and --seeds A..B go together";
  if (options.fairness &&
      (options.seed || !options.randomFile.empty() || !options.input.empty() ||
       options.policy != DrivingPolicy::None || !options.prove.empty() || !options.trace.empty() ||
       !options.recordInput.empty() || !options.recordRandom.empty()))
    return "--fairness runs its own drivers on each seed of --seeds; it takes only --seconds or "
           "--steps, --dt, --character, --continue, --jobs, --plot-data and the model sizes";
  if (!options.plotData.empty() && !options.fairness) return "--plot-data needs --fairness";
  // Only --seconds with --dt can get here, since --steps was bounded when it was read. For
  // example, 10000000 seconds at a dt of 0.001 are about 10000000000 steps and are refused, though
  // each value is within its own range.
  if (options.stepLimit() > kMaxSteps)
    return "--seconds over --dt makes " + std::to_string(options.stepLimit()) +
           " steps, more than 1000000000";
  return {};
}

}  // namespace

// An explicit step count wins, even 0, which allows no step at all.
long long SimOptions::stepLimit() const {
  if (steps) return *steps;
  // Rounded, not truncated, because dt is a float: 1/90 is stored slightly too large, so 60
  // seconds give about 5399.9999, which must become 5400 and not 5399.
  return std::llround(seconds.value_or(kDefaultSeconds) / static_cast<double>(dt));
}

// Stops at the first bad argument. An option given twice keeps its last value. On success `error`
// is left empty, whatever it held before.
std::optional<SimOptions> parseSimOptions(int argc, const char* const* argv, std::string& error) {
  SimOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
      options.*(flag->second) = true;
      continue;
    }
    const auto option = valueOptions().find(name);
    if (option == valueOptions().end()) {
      error = "unknown option '" + std::string(name) + "' (try --help)";
      return std::nullopt;
    }
    // The following argument is checked before it is consumed; null is passed when the name is the
    // last argument. The setter below reads argv[++i] unguarded, so it relies on a missing value
    // being reported here.
    if (std::string problem =
            engine::optionValueProblem(name, i + 1 < argc ? argv[i + 1] : nullptr);
        !problem.empty()) {
      error = std::move(problem);
      return std::nullopt;
    }
    // The increment makes the loop skip the value. Setters leave out the option's name, which is
    // put in front here: `--dt abc` gives "--dt expects seconds from 0.0001 to 1, not 'abc'".
    if (const std::string problem = option->second(options, argv[++i]); !problem.empty()) {
      error = std::string(name) + " " + problem;
      return std::nullopt;
    }
  }
  error = checkCombinations(options);
  if (!error.empty()) return std::nullopt;
  return options;
}

// The limits and defaults in this text are typed by hand, not taken from the constants and tables
// above, so a change there has to be repeated here. It is a raw string: its line breaks and spaces
// are printed as they stand.
const char* simUsage() {
  return R"(tarmaquest-sim: runs the game's run simulation without a screen.

Usage: tarmaquest-sim [options]

Randomness (every draw of the run goes through one source):
  --seed N             seeded generator; without it and --random-file, the system generator
  --random-file FILE   read successive 32-bit little-endian numbers from FILE; the run stops
                       with a message (exit 4) when they run out
  --record-random FILE write every number drawn to FILE in the same format

Run:
  --character N        character 1 to 10 (default 1)
  --seconds S          game seconds to simulate (default 60)
  --steps K            steps to simulate instead of --seconds
  --dt D               seconds per step, from 0.0001 to 1 (default 1/90); --seconds over
                       --dt may make at most 1000000000 steps
  --policy P           none: no steering; dodge: an autopilot steering towards the freest
                       lane ahead; solver: an autopilot that tracks every position it can
                       reach without touching the cars already on the road (default none)
  --input FILE         controller events by step instead of a policy, one JSON object a line:
                       {"step": 120, "event": "leftBegan"} with leftBegan, leftEnded,
                       rightBegan or rightEnded, applied before that step's update
  --record-input FILE  write every controller event applied (script or autopilot) to FILE in
                       the --input format; with --record-random it replays the run exactly
  --continue N         grant up to N continues after crashes; without, the run ends once it
                       has stopped after a crash. With --prove a forced crash is continued
                       and the proof goes on; with --fairness every driver gets N and the
                       proof crashes where dodge first crashed, to prove what follows

Proof and fairness (the traffic does not depend on the steering until a crash):
  --prove FILE         with the traffic fixed by --seed or --random-file, find a steering that
                       survives the run, or the earliest step at which every steering has
                       crashed; write it to FILE in the --input format and check it by
                       replaying the run (exit 1 if the replay disagrees)
  --fairness           with --seeds A..B: prove each seed and drive it with none, dodge and
                       solver; one JSON report on standard output
  --seeds A..B         the seeds of --fairness, both included
  --jobs N             worker processes of --fairness (default: one per hardware thread)
  --plot-data FILE     with --fairness: the share of runs still going at each metre, one row
                       per metre: metres none dodge solver proven

Output:
  --json               one JSON summary at the end instead of the text summary
  --trace FILE         one JSON line per step (step 0 is the first placement) with the state
                       and the listener calls of that step in order
  --verify             check after every step that no meeting bucket holds more than three
                       taken lanes and that the cars of each lane keep their order without
                       overlapping; violations go into the summary and the exit code is 1
  --verbose            echo the game's log lines to stderr

Model sizes:
  --catalogue          print the model size table as JSON and exit
  --assets DIR         measure the models under DIR/models (default: the assets folder next
                       to the folder of this executable)
  --sizes FILE         install the size table of FILE (a JSON object name -> [width, length])
                       instead of measuring models

  --help, -h           this text

Exit codes: 0 done, 1 --verify found violations, 2 bad arguments or unreadable files (or
no usable model sizes), 3 an output was not written in full (a full disk), 4 the random
file ran out.
)";
}
