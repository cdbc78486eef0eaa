/*
 * Feeds argument lists to the simulator's command-line parser and checks what comes back. Every
 * test goes through the parse helper, which puts a program name in front of the arguments. On
 * success the tests read the fields of the returned options; on rejection the optional is empty
 * and the reason is in the error string.
 */
#include "SimOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every slot starts out as the program name, and the copy then overwrites the slots from 1 on.
// Slot 0 keeps the name, so an empty list still gives the parser an argc of 1.
std::optional<SimOptions> parse(const std::vector<const char*>& args, std::string& error) {
  std::vector<const char*> argv(args.size() + 1, "tarmaquest-sim");
  std::copy(args.begin(), args.end(), argv.begin() + 1);
  return parseSimOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(SimOptionsTest, ReadsEveryKindOfOption) {
  std::string error;
  const auto options = parse(
      {"--seed", "42", "--character", "10", "--steps", "500", "--dt", "0.02", "--policy", "dodge",
       "--continue", "3", "--json", "--verify", "--trace", "t.jsonl", "--sizes", "s.json"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->character, 10);
  EXPECT_EQ(options->stepLimit(), 500);
  // An exact comparison: the parsed text has to give the same float as the literal 0.02f, not just
  // one close to it.
  EXPECT_EQ(options->dt, 0.02f);
  EXPECT_EQ(options->policy, DrivingPolicy::Dodge);
  EXPECT_EQ(options->continues, 3);
  EXPECT_TRUE(options->json && options->verify);
  EXPECT_EQ(options->trace, "t.jsonl");
  EXPECT_EQ(options->sizes, "s.json");
}

TEST(SimOptionsTest, ReadsTheSolverProofAndFairnessOptions) {
  std::string error;
  const auto solver = parse({"--policy", "solver"}, error);
  ASSERT_TRUE(solver) << error;
  EXPECT_EQ(solver->policy, DrivingPolicy::Solver);
  const auto proof =
      parse({"--random-file", "r.bin", "--prove", "p.jsonl", "--continue", "2"}, error);
  ASSERT_TRUE(proof) << error;
  EXPECT_EQ(proof->prove, "p.jsonl");
  EXPECT_EQ(proof->continues, 2);
  // The range 3..3 has equal ends and is accepted as a run over one seed; the table of rejections
  // below has 5..1, where the ends are reversed.
  const auto report = parse(
      {"--fairness", "--seeds", "3..3", "--jobs", "4", "--plot-data", "s.dat", "--continue", "1"},
      error);
  ASSERT_TRUE(report) << error;
  EXPECT_TRUE(report->fairness);
  EXPECT_EQ(report->seeds, std::make_pair(std::uint64_t{3}, std::uint64_t{3}));
  EXPECT_EQ(report->jobs, 4);
  EXPECT_EQ(report->plotData, "s.dat");
}

TEST(SimOptionsTest, StepLimitFromSeconds) {
  std::string error;
  // With no options the limit is 5400 steps. The next line gives 180 steps for 2 seconds, so the
  // default rate is 90 steps a second and the default run lasts 60 seconds.
  EXPECT_EQ(parse({}, error)->stepLimit(), 5400);
  EXPECT_EQ(parse({"--seconds", "2"}, error)->stepLimit(), 180);
  // As a float 0.1 is slightly more than a tenth, so in double precision 1 / 0.1f falls just below
  // 10. Cutting off the fraction there would give 9 steps, while the test wants 10.
  EXPECT_EQ(parse({"--seconds", "1", "--dt", "0.1"}, error)->stepLimit(), 10);
}

TEST(SimOptionsTest, RejectsBadArgumentsWithAMessage) {
  // Each entry holds the arguments and the start of the message they must produce. The largest run
  // divides 10000000 seconds by 0.0009765625, which is 1/1024 and exact in binary, so the message
  // can quote precisely 10240000000 steps, a count beyond a 32-bit integer.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed expects a whole number"},
      {{"--seed", "12x"}, "--seed expects a whole number"},
      {{"--character", "0"}, "--character expects a character from 1 to 10"},
      {{"--character", "11"}, "--character expects a character from 1 to 10"},
      {{"--dt", "0"}, "--dt expects seconds from 0.0001 to 1"},
      {{"--dt", "nan"}, "--dt expects seconds from 0.0001 to 1"},
      // A double but zero as a float: a run of no steps that reported success.
      {{"--dt", "1e-300"}, "--dt expects seconds from 0.0001 to 1"},
      {{"--dt", "1e-9"}, "--dt expects seconds from 0.0001 to 1"},
      {{"--seconds", "10000000", "--dt", "0.0009765625"},
       "--seconds over --dt makes 10240000000 steps"},
      {{"--steps", "-5"}, "--steps expects a step count"},
      {{"--policy", "fast"}, "--policy expects none, dodge or solver"},
      {{"--continue", "x"}, "--continue expects a count"},
      {{"--trace", ""}, "--trace needs a value, not an empty one"},
      {{"--trace", "--json"}, "--trace needs a value, not the option --json"},
      {{"--seed", "1", "--random-file", "r.bin"}, "--seed and --random-file exclude each other"},
      {{"--seconds", "1", "--steps", "5"}, "--seconds and --steps exclude each other"},
      {{"--input", "i.jsonl", "--policy", "dodge"}, "--input and --policy dodge or solver exclude"},
      {{"--prove", "p.jsonl"}, "--prove needs the traffic fixed by --seed or --random-file"},
      {{"--prove", "p.jsonl", "--seed", "1", "--policy", "solver"}, "--prove finds the steering"},
      {{"--fairness"}, "--fairness and --seeds A..B go together"},
      {{"--seeds", "1..5"}, "--fairness and --seeds A..B go together"},
      {{"--fairness", "--seeds", "5..1"}, "--seeds expects a range of seeds A..B"},
      {{"--fairness", "--seeds", "1-5"}, "--seeds expects a range of seeds A..B"},
      {{"--fairness", "--seeds", "1..5", "--seed", "3"}, "--fairness runs its own drivers"},
      {{"--jobs", "0"}, "--jobs expects a job count"},
      {{"--plot-data", "p.dat"}, "--plot-data needs --fairness"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args.front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a message may go on after the quoted part.
    EXPECT_EQ(error.rfind(message, 0), 0u) << args.front() << " gave: " << error;
  }
}

}  // namespace
