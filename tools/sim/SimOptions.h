#pragma once
// The command line of the simulation CLI.

#include <cstdint>
#include <optional>
#include <string>

#include "SimRunner.h"

struct SimOptions {
  bool help = false;
  std::optional<std::uint64_t> seed;
  std::string randomFile;
  std::string recordRandom;
  int character = 1;
  std::optional<double> seconds;
  std::optional<long long> steps;
  float dt = 1.0f / 90.0f;
  DrivingPolicy policy = DrivingPolicy::None;
  std::string input;
  std::string recordInput;
  int continues = 0;
  bool json = false;
  std::string trace;
  bool verify = false;
  bool catalogue = false;
  std::string assets;
  std::string sizes;
  bool verbose = false;
  std::string prove;
  bool fairness = false;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> seeds;
  int jobs = 0;  // 0: one per hardware thread
  std::string plotData;

  // The number of steps the run may take.
  long long stepLimit() const;
};

// The options, or nothing with `error` saying what is wrong.
std::optional<SimOptions> parseSimOptions(int argc, const char* const* argv, std::string& error);

const char* simUsage();
