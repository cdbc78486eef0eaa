#pragma once
// Is every crash avoidable? For each seed of a range: the exact proof (RunProver)
// and the same traffic driven by the three autopilots (none, dodge, solver), each
// with the same number of continues. With continues, the proof crashes where dodge
// first crashed (a player's mistake) and proves what follows the continue. Seeds are shared out to
// worker processes: the run controller uses the process's one random source and log sink.

#include <cstdint>
#include <string>
#include <vector>

#include "RunProver.h"

struct FairnessConfig {
  int character = 1;
  long long steps = 0;
  float dt = 1.0f / 90.0f;
  int continues = 0;
  int jobs = 1;
};

struct DriverOutcome {
  bool crashed = false;
  long long crashStep = 0;  // the first crash
  int crashes = 0;
  int score = 0;  // metres reached: at the crash that ended the run, or at the end
  int level = 0;
};

// One forced crash of a proof, as the report lists it.
struct ForcedCrashSummary {
  long long step = 0;
  int score = 0;
  int level = 0;
  long long drivingSteps = 0;  // since the run began or resumed
  bool afterContinue = false;
};

inline constexpr int kFairnessDrivers = 3;  // none, dodge, solver
inline constexpr int kListedForcingCars = 8;
inline constexpr int kListedForcedCrashes = 16;

struct SeedReport {
  std::uint64_t seed = 0;
  bool forced = false;
  long long forcedStep = 0;  // the first forced crash
  int provenScore = 0;       // at the forced crash that ended the run, or at the end
  int provenLevel = 0;
  int forcedCount = 0;
  ForcedCrashSummary forcedCrashes[kListedForcedCrashes] = {};
  long long mistakeStep = 0;  // with continues: where the proof was made to crash
  int forcingCount = 0;       // the cars of the first forced crash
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
