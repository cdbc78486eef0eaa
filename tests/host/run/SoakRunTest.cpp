// Ten game minutes of the whole game on the null renderer (title, runs on the
// autopilot, crashes, result screens, a video continue, retries), sampled every
// game minute. Between the second sample (the first screens are loaded) and
// the last, a leak shows as growth:
// - heap under 16 MB and resident memory under 32 MB: a kilobyte lost a frame
//   is 54 MB over the run; the steady run grows about 7 MB while the textures
//   of the later screens arrive;
// - nodes under 100 more: one scene holds about 290, so a layer or run left
//   behind each retry passes it within the run's retries;
// - textures under 32 more: the whole set of screens adds about 20, a copy per
//   retry adds far more;
// - open files under 4 more: one left open per run passes it.
// The script must keep going round: every cycle crashes, every other one
// continues by video and crashes again, and retries (a cycle that reaches a
// mission visits the reward screen instead), so ten cycles give 15 crashes,
// 5 continues and 9 or 10 retries over the seeds tried; fewer than 14, 5 and
// 8 means a step missed its screen.
// Sounds end by the run's clock, so the channels are the ones a player would
// hear: 4 or 5 at the most, none at the minute's mark (the next title). A
// looping or paused effect left behind by each run passes 2 at the mark and
// 12 at the most within the run, and no play may be refused a channel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LaunchSupport.h"

namespace {
namespace fs = std::filesystem;

std::size_t occurrences(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

TEST(SoakRunTest, TenGameMinutesGrowWithinTheirBounds) {
  const fs::path scratch = fs::temp_directory_path() / ("soak-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const Outcome script = runCommand("'" SOAK_SCRIPT "' --write-script '" +
                                    (scratch / "soak.jsonl").string() + "' --minutes 10 2>&1");
  ASSERT_EQ(script.exitCode, 0) << script.output;
  const Outcome run = runCommand(
      "cd '" + scratch.string() +
      "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
      "LP_NUM_THREADS=2 " LAUNCH_ENVIRONMENT " '" JAVA_EXECUTABLE "' -jar '" LAUNCHER_JAR
      "' --headless --null-renderer --size 480x320 --seed 1 --script soak.jsonl --data-dir data "
      "--video-seconds 3 --log run.log --soak-samples samples.jsonl 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<nlohmann::json> samples;
  std::ifstream in(scratch / "samples.jsonl");
  for (std::string line; std::getline(in, line);) samples.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(samples.size(), 11u);  // 0, 1, ..., 10 minutes
  const nlohmann::json& second = samples[1];
  const nlohmann::json& last = samples.back();
  struct Bound {
    const char* figure;
    long most;
  };
  std::vector<Bound> bounds = {{"nodes", 100}, {"textures", 32}, {"files", 4}};
#if !defined(__SANITIZE_ADDRESS__)
  // The address sanitizer's quarantine keeps freed memory resident and its
  // allocator is not the one the heap figure reads, so memory is bounded only
  // in ordinary builds.
  bounds.push_back({"heapKb", 16 * 1024});
  bounds.push_back({"residentKb", 32 * 1024});
#endif
  for (const Bound& bound : bounds) {
    const long grew = last[bound.figure].get<long>() - second[bound.figure].get<long>();
    EXPECT_LT(grew, bound.most) << bound.figure << " from " << second << " to " << last;
  }
  for (const nlohmann::json& sample : samples) {
    EXPECT_LE(sample["channels"].get<long>(), 2) << sample;
    EXPECT_LE(sample["channelsPeak"].get<long>(), 12) << sample;
  }

  std::ifstream log(scratch / "run.log");
  std::ostringstream read;
  read << log.rdbuf();
  const std::string text = read.str();
  EXPECT_EQ(occurrences(text, "No free channels"), 0u);
  struct Screen {
    const char* line;
    std::size_t least;
  };
  for (const Screen& screen : std::vector<Screen>{{"GameScene: crash at", 14},
                                                  {"GameScene: the run goes on after the video", 5},
                                                  {"GameScene: retry", 8}}) {
    EXPECT_GE(occurrences(text, screen.line), screen.least) << screen.line;
  }
  if (!HasFailure()) fs::remove_all(scratch);
}

// The long soak's arguments are checked before anything is built or run: a
// soak of no minutes, or of "1.5", once passed for a success or met bash's
// own errors.
TEST(SoakRunTest, TheSoakScriptRefusesWrongArgumentsBeforeItRuns) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--minutes 0", "--minutes needs a whole number of game minutes from 1 to 9999, not '0'"},
      {"--minutes 1.5", "not '1.5'"},
      {"--minutes abc", "not 'abc'"},
      {"--minutes", "--minutes needs a value"},
      {"--minutes ''", "--minutes needs a value"},
      {"--out --gl", "--out needs a value"},
      {"--size 12", "--size needs WIDTHxHEIGHT, not '12'"},
      {"--screenshots", "--screenshots needs --gl"},
      {"--fast", "unknown option '--fast'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = runCommand("'" SOAK_SCRIPT "' " + std::string(c.arguments) + " 2>&1");
    EXPECT_EQ(outcome.exitCode, 2) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("line "), std::string::npos) << "a shell error\n"
                                                               << outcome.output;
  }
}

}  // namespace
