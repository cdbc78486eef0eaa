#pragma once
// Is every crash avoidable? For each seed of a range: the exact proof (RunProver)
// and the same traffic driven by the three autopilots (none, dodge, solver), each
// without continues. Seeds are shared out to worker processes: the run controller
// uses the process's one random source and log sink.

#include <cstdint>
#include <string>
#include <vector>

#include "RunProver.h"

struct FairnessConfig {
  int character = 1;
  long long steps = 0;
  float dt = 1.0f / 90.0f;
  int jobs = 1;
};

struct DriverOutcome {
  bool crashed = false;
  long long crashStep = 0;
  int score = 0;  // metres reached: at the crash, or at the end
  int level = 0;
};

inline constexpr int kFairnessDrivers = 3;  // none, dodge, solver
inline constexpr int kListedForcingCars = 8;

struct SeedReport {
  std::uint64_t seed = 0;
  bool forced = false;
  long long forcedStep = 0;
  int provenScore = 0;  // at the forced step, or at the end
  int provenLevel = 0;
  int forcingCount = 0;
  ForcingCar forcing[kListedForcingCars] = {};
  DriverOutcome drivers[kFairnessDrivers] = {};
};

SeedReport examineSeed(std::uint64_t seed, const FairnessConfig& config);

// Every seed of [first, last] in seed order; empty with `error` set when a worker failed.
std::vector<SeedReport> examineSeeds(std::uint64_t first, std::uint64_t last,
                                     const FairnessConfig& config, std::string& error);

std::string fairnessToJson(const std::vector<SeedReport>& reports, const FairnessConfig& config);

// One row per metre from 0 to the farthest run: the metres, then for none, dodge,
// solver and the proof the share of runs that reached at least that far.
std::string survivalTable(const std::vector<SeedReport>& reports);
