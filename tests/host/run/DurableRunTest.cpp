// What the game keeps in its data folder, through kills, full disks, planted
// links and a second game: whole runs of the launcher on Mesa's software
// renderer, checked by opening the folder as the next start would.
//
// The kill sweep preloads a shim (killshim/KillAtWrite.c) that kills the game
// just before its n-th write, sync, truncation, rename or unlink in the data
// folder. Here it kills at a sample of the points of a run that completes a
// mission; TARMAQUEST_KILL_SWEEP=all (scripts/tests/kill-sweep.sh) at every one.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Assets/AssetNames.h"
#include "Common/LeaderboardFile.h"
#include "Game/Replay/RunRecording.h"
#include "engine/storage/SettingsStore.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;       // stdout and stderr together
  nlohmann::json progress;  // the last line of stdout, with --progress
};

// What a run's end books, as the next start reads it.
struct Booked {
  int trials = 0;
  int mission = 0;
  int best = 0;
  bool unlocked2 = false;
  bool operator==(const Booked&) const = default;
};

// The whole of a run's end that completed the first mission, from `before`.
bool isMissionBooked(const Booked& state, const Booked& before) {
  return state.trials == before.trials + 1 && state.mission == before.mission + 1 &&
         state.unlocked2 && state.best > before.best;
}

std::ostream& operator<<(std::ostream& out, const Booked& b) {
  return out << "{plays " << b.trials << ", missions " << b.mission << ", best " << b.best
             << ", rider 2 " << (b.unlocked2 ? "unlocked" : "locked") << "}";
}

// A first visit: driving straight on, the player meets the traffic of seed 1
// well short of the first mission.
constexpr const char* kShortRun =
    "{\"at\": 2.2, \"key\": \"Space\"}\n"
    "{\"at\": 11, \"quit\": true}\n";
// The autopilot drives past the first mission, lets go and crashes; the result
// screen and the best's picture are there before the quit.
constexpr const char* kMissionRun =
    "{\"at\": 2.2, \"key\": \"Space\"}\n"
    "{\"at\": 26, \"autopilot\": false}\n"
    "{\"at\": 29, \"quit\": true}\n";
constexpr const char* kQuickStart = "{\"at\": 1, \"quit\": true}\n";

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DurableRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ =
        fs::temp_directory_path() / ("durable-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
    if (!HasFailure() && !std::getenv("TARMAQUEST_KEEP_SCRIPTED_RUNS")) fs::remove_all(scratch_);
  }

  fs::path path(const std::string& name) const { return scratch_ / name; }

  // The game on `script` (written beside the runs) with the data folder `data`;
  // `environment` goes before the launcher, `extra` after its options; its
  // files are named after `name`, else after the data folder.
  Outcome launch(const std::string& script, const fs::path& data,
                 const std::string& environment = "", const std::string& extra = "",
                 std::string name = "") const {
    if (name.empty()) name = data.filename().string();
    const fs::path scriptFile = path(name + ".jsonl");
    std::ofstream(scriptFile) << script;
    const fs::path out = path(name + ".out");
    const std::string command =
        "cd '" + scratch_.string() +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 " +
        LAUNCH_ENVIRONMENT " " + environment + " '" JAVA_EXECUTABLE "' -Xcheck:jni -jar '" +
        LAUNCHER_JAR "' --headless --no-sound --seed 1 --size 480x320 --script '" +
        scriptFile.string() + "' --data-dir '" + data.string() + "' --progress " + extra + " > '" +
        out.string() + "' 2>&1";
    Outcome result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = read(out);
    const auto end = result.output.find_last_not_of('\n');
    const auto lastLine = result.output.find_last_of('\n', end == std::string::npos ? 0 : end);
    result.progress = nlohmann::json::parse(
        result.output.substr(lastLine == std::string::npos ? 0 : lastLine + 1), nullptr, false);
    return result;
  }

  // A folder that holds a best, its replays and a leaderboard line.
  fs::path makeEarlierVisit(const fs::path& data) const {
    const Outcome run = launch(kShortRun, data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.progress["Tarmaquest_MissionDone"], 0) << run.output;
    for (const char* file : {"replay_last.replay", "replay_best.replay", "leaderboard.txt"})
      EXPECT_TRUE(fs::exists(data / file)) << file;
    return data;
  }

  static Booked booked(const fs::path& data) {
    engine::SettingsStore store((data / "settings.sqlite").string());
    return {store.getInt("Tarmaquest_GameTrials", 0), store.getInt("Tarmaquest_MissionDone", 0),
            store.getInt("Tarmaquest_BestScore", 0),
            store.getBool("Tarmaquest_PlayerUnlocked_2", false)};
  }

  // Every replay decodes, the leaderboard reads without a damaged line, every
  // event line is whole and the best's picture is a whole JPEG.
  static void expectEveryFileWhole(const fs::path& data) {
    for (const char* name : {"replay_last.replay", "replay_best.replay"}) {
      std::string error;
      EXPECT_TRUE(readRunRecording((data / name).string(), error)) << error;
    }
    const LeaderboardFile::Boards boards =
        LeaderboardFile::load((data / "leaderboard.txt").string());
    EXPECT_EQ(boards.best.size(), 1u);
    EXPECT_EQ(boards.skippedLines, 0);
    const std::string events = read(data / "tracking.jsonl");
    EXPECT_TRUE(events.empty() || events.back() == '\n') << events;
    std::istringstream lines(events);
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
    if (fs::exists(data / AssetNames::kBestScreenshot)) {
      const std::string picture = read(data / AssetNames::kBestScreenshot);
      EXPECT_TRUE(picture.size() > 4 && picture.compare(0, 2, "\xFF\xD8") == 0 &&
                  picture.compare(picture.size() - 2, 2, "\xFF\xD9") == 0)
          << "a whole JPEG, " << picture.size() << " bytes";
    }
  }

  static void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
  }

  fs::path scratch_;
  std::string mounted_;
};

std::string killEnvironment(const fs::path& data, long at, const fs::path& trace) {
  return "LD_PRELOAD='" KILL_PRELOAD "' TARMAQUEST_KILL_DIR='" + data.string() +
         "' TARMAQUEST_KILL_AT=" + std::to_string(at) + " TARMAQUEST_KILL_TRACE='" +
         trace.string() + "'";
}

struct Operation {
  long number;
  std::string kind;
  std::string file;
};

std::vector<Operation> readTrace(const fs::path& trace) {
  std::vector<Operation> operations;
  std::istringstream lines(read(trace));
  for (Operation op; lines >> op.number >> op.kind >> op.file;) operations.push_back(op);
  return operations;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The short form's kill points: the first operation, and those on either side
// of each thing the run's end does (the booking's journal, its pages, its
// commit, the replays, the leaderboard, the event line).
std::vector<long> samplePoints(const std::vector<Operation>& ops) {
  std::vector<long> points{1};
  bool journalSeen = false;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Operation& op = ops[i];
    const bool onJournal = endsWith(op.file, "-journal");
    const bool afterJournal = i > 0 && endsWith(ops[i - 1].file, "-journal");
    if ((onJournal && !journalSeen) || (!onJournal && afterJournal) ||
        (op.kind == "rename" && !endsWith(op.file, ".jpg")) ||
        (op.kind == "write" && endsWith(op.file, "tracking.jsonl") && op.number > 5))
      points.push_back(op.number);
    journalSeen = journalSeen || onJournal;
  }
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

TEST_F(DurableRunTest, AKillAtAnyWriteOfAMissionRunLeavesTheStateBeforeItOrAfterIt) {
  const fs::path earlier = makeEarlierVisit(path("earlier"));
  const Booked before = booked(earlier);

  // The run once without a kill: how many operations it makes, and where it ends.
  const fs::path whole = path("whole");
  copyFolder(earlier, whole);
  const Outcome run =
      launch(kMissionRun, whole, killEnvironment(whole, 0, path("whole.trace")), "--autopilot");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Booked after = booked(whole);
  EXPECT_TRUE(isMissionBooked(after, before)) << after << " after " << before;
  const std::vector<Operation> ops = readTrace(path("whole.trace"));
  ASSERT_GT(ops.size(), 20u) << read(path("whole.trace"));

  std::vector<long> points;
  const char* sweep = std::getenv("TARMAQUEST_KILL_SWEEP");
  if (sweep && std::string(sweep) == "all") {
    for (const Operation& op : ops) points.push_back(op.number);
  } else {
    points = samplePoints(ops);
  }
  const unsigned parallel = sweep ? std::max(2u, std::thread::hardware_concurrency() / 4) : 3;
  int sawBefore = 0, sawAfter = 0;
  for (std::size_t first = 0; first < points.size(); first += parallel) {
    std::vector<std::future<Outcome>> runs;
    const std::size_t end = std::min(points.size(), first + parallel);
    for (std::size_t i = first; i < end; ++i) {
      const fs::path data = path("kill-" + std::to_string(points[i]));
      copyFolder(earlier, data);
      runs.push_back(std::async(std::launch::async, [this, data, at = points[i]] {
        return launch(kMissionRun, data, killEnvironment(data, at, data.string() + ".trace"),
                      "--autopilot");
      }));
    }
    for (std::size_t i = first; i < end; ++i) {
      const long at = points[i];
      const Operation& op = ops[static_cast<std::size_t>(at - 1)];
      SCOPED_TRACE("killed before " + std::to_string(at) + ": " + op.kind + " " + op.file);
      const Outcome killed = runs[i - first].get();
      const fs::path data = path("kill-" + std::to_string(at));
      const std::vector<Operation> reached = readTrace(data.string() + ".trace");
      ASSERT_FALSE(reached.empty());
      EXPECT_EQ(reached.back().number, at) << "killed there, not elsewhere";
      EXPECT_NE(killed.exitCode, 0);
      const Booked state = booked(data);
      EXPECT_TRUE(state == before || state == after)
          << state << " is neither " << before << " nor " << after;
      sawBefore += state == before;
      sawAfter += state == after;
      expectEveryFileWhole(data);
    }
  }
  // The points straddle the commit: some find the run booked, some not.
  EXPECT_GT(sawBefore, 0);
  EXPECT_GT(sawAfter, 0);
}

// A disk full before the run's end: the game goes on, says on the screen and
// in --progress that the end is held only in memory, and the next start, once
// there is room again, has the state before the run with every file whole.
TEST_F(DurableRunTest, OnAFullDiskNothingClaimsToBeSavedAndTheNextStartIsConsistent) {
  const fs::path earlier = makeEarlierVisit(path("earlier"));
  const Booked before = booked(earlier);
  const fs::path small = path("small");
  fs::create_directories(small);
  std::string environment;
  const bool tmpfs =
      ::getuid() == 0 && ::mount("tarmaquest-full", small.c_str(), "tmpfs", 0, "size=256k") == 0;
  if (tmpfs) {
    mounted_ = small.string();
  } else {
    // Without the right to mount, a file-size limit below what the booking's
    // journal needs stands in for the full disk.
    environment = "sh -c 'ulimit -f 8; exec \"$0\" \"$@\"' env";
  }
  const fs::path data = small / "data";
  copyFolder(earlier, data);
  if (tmpfs) {
    std::ofstream filler(small / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  // Every line on the terminal, which is not on the small disk (nor, under a
  // file-size limit, able to take them all).
  const Outcome full = launch(kMissionRun, data, environment,
                              tmpfs ? "--autopilot --verbose" : "--autopilot", "full");
  ASSERT_EQ(full.exitCode, 0) << full.output;
  EXPECT_EQ(full.progress["Tarmaquest_MissionDone"], before.mission + 1) << full.output;
  const auto& held = full.progress["heldInMemory"];
  for (const char* key : {"Tarmaquest_GameTrials", "Tarmaquest_MissionDone",
                          "Tarmaquest_PlayerUnlocked_2", "Tarmaquest_BestScore"})
    EXPECT_NE(std::find(held.begin(), held.end(), key), held.end()) << key << " in " << held;
  if (tmpfs) {
    EXPECT_NE(full.output.find("SaveNotice: shown"), std::string::npos) << full.output;
  }

  if (tmpfs) fs::remove(small / "filler");
  const Outcome next = launch(kQuickStart, data, "", "", "next");
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.progress["heldInMemory"].size(), 0u) << next.output;
  EXPECT_EQ(booked(data), before);
  expectEveryFileWhole(data);
}

TEST_F(DurableRunTest, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
  const fs::path data = path("data");
  auto first = std::async(std::launch::async,
                          [&] { return launch("{\"at\": 30, \"quit\": true}\n", data); });
  // The first game holds the folder once it has started its log there.
  for (int i = 0; i < 600 && !fs::exists(data / "tarmaquest.log"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const Outcome second = launch(kQuickStart, data, "", "", "second");
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("another game is running on the data folder"), std::string::npos)
      << second.output;
  const Outcome firstOutcome = first.get();
  EXPECT_EQ(firstOutcome.exitCode, 0) << firstOutcome.output;
  // The lock goes with the game that held it.
  EXPECT_EQ(launch(kQuickStart, data).exitCode, 0);
}

TEST_F(DurableRunTest, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
  const fs::path data = path("data");
  fs::create_directories(data);
  const fs::path victim = path("victim");
  std::ofstream(victim) << "precious";
  for (const char* name : {"replay_last.replay", "replay_best.replay", "leaderboard.txt",
                           "tracking.jsonl", "settings.sqlite", AssetNames::kBestScreenshot})
    fs::create_symlink(victim, data / name);
  const Outcome run = launch(kShortRun, data);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(read(victim), "precious");
  // Replaced files replace the link itself; the rest leave it alone.
  EXPECT_FALSE(fs::is_symlink(data / "replay_last.replay"));
  EXPECT_TRUE(fs::is_symlink(data / "tracking.jsonl"));
  EXPECT_EQ(run.progress["heldInMemory"].size(), 18u) << "the store could only be kept in memory";
}

TEST_F(DurableRunTest, TheFallbackFolderIsUsedOnlyWhenItIsTheUsersOwnAndPrivate) {
  const fs::path temporary = path("tmp");
  fs::create_directories(temporary);
  const fs::path fallback = temporary / ("tarmaquest-" + std::to_string(::getuid()));
  const std::string noHome = "-u HOME -u XDG_DATA_HOME TMPDIR='" + temporary.string() + "'";
  // Without --data-dir, with neither HOME nor XDG_DATA_HOME.
  const auto start = [&] {
    const std::string command = "cd '" + scratch_.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u HOME -u XDG_DATA_HOME "
                                "SDL_VIDEODRIVER=offscreen TMPDIR='" +
                                temporary.string() +
                                "' " LAUNCH_ENVIRONMENT " '" JAVA_EXECUTABLE "' -jar '" LAUNCHER_JAR
                                "' --headless --no-sound --frames 1 --size 480x320 > '" +
                                path("fallback.out").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(start(), 0) << read(path("fallback.out"));
  struct stat made {};
  ASSERT_EQ(::lstat(fallback.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::exists(fallback / "settings.sqlite"));

  // Another user could write into it: nothing goes there, and the game says why.
  fs::permissions(fallback, fs::perms::all);
  fs::remove(fallback / "settings.sqlite");
  EXPECT_EQ(start(), 1);
  const std::string refusal = read(path("fallback.out"));
  EXPECT_NE(refusal.find("writable by other users"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("--data-dir"), std::string::npos) << refusal;
  EXPECT_FALSE(fs::exists(fallback / "settings.sqlite"));
}

}  // namespace
