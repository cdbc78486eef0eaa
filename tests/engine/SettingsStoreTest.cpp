/*
 * Exercises the settings store against real SQLite files in a scratch folder, typically writing
 * through one store and reading back through another opened on the same path. Damage cases leave
 * bad bytes or a foreign schema at that path, then expect the file set aside under a .damaged name
 * and a working empty store in its place. Disk failure is staged by renaming the folder away.
 * Process death is staged with a forked child that either exits without running destructors or is
 * killed while it writes.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace {
namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the process id and the test, so test binaries
// running side by side do not share a database. Stores declared in a test body are closed before
// TearDown deletes the folder, which also takes journals and .damaged files with it.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ =
        fs::temp_directory_path() / ("settings-" + std::to_string(::getpid()) + "-" + test->name());
    // Process ids are reused, so a folder left by an interrupted run could otherwise hand this
    // test an old database.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string dbPath() const { return (dir_ / "settings.sqlite").string(); }

  static void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes are in the file before a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so comparing with non-empty content
  // also checks that the file exists.
  static std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path dir_;
};

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndOutliveTheStore) {
  {
    engine::SettingsStore store(dbPath());
    EXPECT_FALSE(store.isInMemory());
    EXPECT_TRUE(store.setBool("Sound", false));
    EXPECT_TRUE(store.setInt("BestScore", 1234));
    EXPECT_TRUE(store.setInt("BestScore", -56));  // overwrite, not a second row
    EXPECT_TRUE(store.setFloat("Volume", 0.375f));
    // The length is explicit because the text holds a zero byte, where a plain C string would end
    // after "t". The six bytes are t, the zero, x and one three-byte UTF-8 character.
    EXPECT_TRUE(store.setString("Name", std::string("t\0x\xE3\x81\x82", 6)));
    store.flush();
  }
  engine::SettingsStore store(dbPath());
  // The default is the opposite of the stored value, so a lost row cannot pass for a stored one.
  EXPECT_FALSE(store.getBool("Sound", true));
  EXPECT_EQ(store.getInt("BestScore", 0), -56);
  EXPECT_EQ(store.getFloat("Volume", 0), 0.375f);
  EXPECT_EQ(store.getString("Name", ""), std::string("t\0x\xE3\x81\x82", 6));
}

TEST_F(SettingsStoreTest, AbsentKeysAndMismatchedKindsGiveTheDefault) {
  engine::SettingsStore store(dbPath());
  EXPECT_TRUE(store.getBool("never", true));
  EXPECT_EQ(store.getInt("never", 7), 7);
  EXPECT_EQ(store.getFloat("never", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("never", "fallback"), "fallback");
  EXPECT_FALSE(store.hasKey("never"));

  // Numbers read as one another; strings and numbers do not mix.
  store.setInt("n", 3);
  store.setFloat("f", 2.75f);
  store.setString("s", "12");
  // Conversion truncates: 2.75 reads as 2, not 3. The string "12" is not parsed as a number, so
  // getInt returns its default of -1.
  EXPECT_EQ(store.getFloat("n", 0), 3.0f);
  EXPECT_TRUE(store.getBool("n", false));
  EXPECT_EQ(store.getInt("f", 0), 2);
  EXPECT_EQ(store.getInt("s", -1), -1);
  EXPECT_EQ(store.getString("n", "none"), "none");

  EXPECT_TRUE(store.hasKey("n"));
  EXPECT_TRUE(store.removeKey("n"));
  EXPECT_EQ(store.getInt("n", 9), 9);
}

TEST(SettingsStore, SharedStoreLivesInTheWritableDirectory) {
  // The shared store stays open for the whole process, so its folder must too.
  static const struct Folder {
    fs::path path = fs::temp_directory_path() / ("settings-shared-" + std::to_string(::getpid()));
    ~Folder() { fs::remove_all(path); }
  } folder;
  auto& files = engine::FileUtils::getInstance();
  const std::string previous = files.getWritablePath();
  files.setWritablePath(folder.path.string());
  auto& store = engine::SettingsStore::getInstance();
  // The writable path is put back before the checks, which shows that the shared store keeps the
  // path it was created with. This holds only if nothing earlier in the process has already
  // created the shared store.
  files.setWritablePath(previous);
  const std::string expected = (folder.path / "settings.sqlite").string();
  EXPECT_EQ(store.getPath(), expected);
  EXPECT_TRUE(store.setInt("GameTrials", 4));
  EXPECT_EQ(engine::SettingsStore(expected).getInt("GameTrials", 0), 4);
}

// The damaged file has been moved to `aside` and the fresh store is usable and durable.
void expectFreshStore(const std::string& path, const engine::LogCapture& capture) {
  // Call this once the store under test is closed. It opens the path twice more: the first store
  // must find nothing of the old content under key_1 and accept a write, and the second must read
  // that write back from disk.
  EXPECT_TRUE(capture.contains("damaged")) << testing::PrintToString(capture.lines());
  {
    engine::SettingsStore again(path);
    EXPECT_EQ(again.getInt("key_1", -1), -1);
    EXPECT_TRUE(again.setInt("after", 5));
  }
  EXPECT_EQ(engine::SettingsStore(path).getInt("after", 0), 5);
}

TEST_F(SettingsStoreTest, GarbageFileIsMovedAsideAndKept) {
  const std::string garbage(3000, 'G');
  writeBytes(dbPath(), garbage);
  // SQLite looks for a rollback journal under exactly this name, so a stale one left beside the
  // replacement file could be taken for its own. The store has to clear it away as well.
  writeBytes(dbPath() + "-journal", "not a journal either");
  {
    engine::LogCapture capture;
    engine::SettingsStore store(dbPath());
    EXPECT_FALSE(store.isInMemory());
    EXPECT_EQ(store.getInt("BestScore", 0), 0);
    store.setInt("after", 1);
    EXPECT_TRUE(capture.contains("damaged"));
  }
  EXPECT_EQ(readBytes(dbPath() + ".damaged"), garbage);
  EXPECT_FALSE(fs::exists(dbPath() + "-journal"));
  EXPECT_EQ(engine::SettingsStore(dbPath()).getInt("after", 0), 1);

  // A second damaged file does not overwrite the first one kept aside.
  writeBytes(dbPath(), "again");
  engine::LogCapture capture;
  engine::SettingsStore store(dbPath());
  EXPECT_EQ(readBytes(dbPath() + ".damaged-2"), "again");
  EXPECT_EQ(readBytes(dbPath() + ".damaged"), garbage);
}

TEST_F(SettingsStoreTest, TruncatedDatabasesAreReplacedAndDefaultsRead) {
  const std::string full = (dir_ / "full.sqlite").string();
  {
    engine::SettingsStore store(full);
    // The values alone come to 30000 bytes; keys and page overhead must carry the file past the
    // 32768 bytes asserted below. That size also keeps size - 4096 from wrapping around and makes
    // size / 2 a cut beyond the first 4096 bytes.
    for (int i = 0; i < 300; ++i)
      store.setString("key_" + std::to_string(i), std::string(100, 'v'));
  }
  const auto size = fs::file_size(full);
  ASSERT_GT(size, 8u * 4096u);
  // The cuts fall inside the 16-byte magic string, inside the 100-byte file header, after 4096
  // bytes, halfway through, and 4096 bytes short of the end.
  for (const std::uintmax_t cut :
       {std::uintmax_t{10}, std::uintmax_t{50}, std::uintmax_t{4096}, size / 2, size - 4096}) {
    SCOPED_TRACE(cut);
    fs::remove(dbPath());
    // With an older .damaged file still there, this round's file would be kept as .damaged-2 and
    // the size check below would measure the wrong one.
    fs::remove(dbPath() + ".damaged");
    fs::copy_file(full, dbPath());
    fs::resize_file(dbPath(), cut);
    engine::LogCapture capture;
    {
      engine::SettingsStore store(dbPath());
      EXPECT_EQ(store.getString("key_1", "default"), "default");
    }
    // The size equals the cut, so the file was set aside as found, with nothing written to it
    // first.
    EXPECT_EQ(fs::file_size(dbPath() + ".damaged"), cut);
    expectFreshStore(dbPath(), capture);
  }
}

TEST_F(SettingsStoreTest, DatabaseOfAnotherShapeIsNotTakenForTheStore) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(a, b, c); INSERT INTO settings VALUES(1,2,3);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  engine::LogCapture capture;
  { engine::SettingsStore store(dbPath()); }
  // The table has the right name but the wrong columns, and the store was only opened and closed:
  // opening alone must notice the difference.
  EXPECT_TRUE(fs::exists(dbPath() + ".damaged"));
  expectFreshStore(dbPath(), capture);
}

TEST_F(SettingsStoreTest, DamageWhileOpenIsRecoveredOnTheNextCall) {
  engine::SettingsStore store(dbPath());
  ASSERT_TRUE(store.setInt("before", 1));
  {
    // Another program scribbles over the file's first page while the game runs.
    std::fstream file(dbPath(), std::ios::binary | std::ios::in | std::ios::out);
    // Opening for both reading and writing does not truncate, so the file is overwritten in place
    // from its first byte, SQLite's header included.
    file << std::string(4096, 'X');
  }
  engine::LogCapture capture;
  // The call that meets the damage must itself succeed: it replaces the file and then stores its
  // value in the new one. The earlier key is lost with the old file.
  EXPECT_TRUE(store.setInt("during", 2));
  EXPECT_TRUE(capture.contains("damaged")) << testing::PrintToString(capture.lines());
  EXPECT_EQ(store.getInt("before", 0), 0);
  EXPECT_EQ(engine::SettingsStore(dbPath()).getInt("during", 0), 2);
}

TEST_F(SettingsStoreTest, UnwritablePlaceFallsBackToMemoryForTheRun) {
  // A regular file used as a folder makes the path impossible to open even for root, whom
  // permission bits would not stop.
  writeBytes(dir_ / "plain-file", "x");
  engine::LogCapture capture;
  engine::SettingsStore store((dir_ / "plain-file" / "settings.sqlite").string());
  EXPECT_TRUE(store.isInMemory());
  EXPECT_TRUE(capture.contains("in memory"));
  EXPECT_FALSE(store.setInt("Sound", 0)) << "held in memory is not stored";
  EXPECT_FALSE(store.getBool("Sound", true));
  EXPECT_FALSE(store.isSaved());
  EXPECT_TRUE(store.isUnsaved("Sound"));
}

void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // The message pointer stays null on success, hence the check before printing it; sqlite3_free
  // accepts null.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, StoredNumbersOutsideTheTypesRangeReadAsTheDefault) {
  { engine::SettingsStore create(dbPath()); }
  runSql(dbPath(),
         "INSERT INTO settings VALUES('huge', 1e300), ('big', 3e9), ('low', -3e9),"
         "('top', 2147483647), ('bottom', -2147483648), ('wide', 3.5e38);");
  engine::LogCapture capture;
  engine::SettingsStore store(dbPath());
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
  };
  // 3e9 is beyond the int maximum of 2147483647 but fits a float, while 3.5e38 exceeds the largest
  // float, about 3.4e38, and 1e300 fits neither type. The rows top and bottom sit exactly on the
  // int limits and must be accepted. That leaves four keys to be logged: huge, big, low and wide.
  const Case cases[] = {
      {"huge", -1, -1.0f},
      {"big", -1, 3e9f},
      {"low", -1, -3e9f},
      {"top", 2147483647, 2147483647.0f},
      {"bottom", -2147483647 - 1, -2147483648.0f},
      {"wide", -1, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.getInt(c.key, -1), c.asInt);  // the second read logs nothing new
    EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat);
  }
  // Once per key, whichever type found it out of range first.
  EXPECT_EQ(capture.lines().size(), 4u) << testing::PrintToString(capture.lines());
  EXPECT_TRUE(capture.contains("out of range"));
}

TEST_F(SettingsStoreTest, FailedWritesAreKeptForTheRunAndLoggedOnce) {
  const fs::path folder = dir_ / "data";
  fs::create_directories(folder);
  engine::SettingsStore store((folder / "settings.sqlite").string());
  ASSERT_TRUE(store.setBool("Sound", true));
  // The folder goes away under the running game (an unmounted or failing disk):
  // nothing can be written any more.
  fs::rename(folder, dir_ / "gone");
  engine::LogCapture capture;
  EXPECT_FALSE(store.setBool("Sound", false));
  EXPECT_FALSE(store.getBool("Sound", true));
  EXPECT_FALSE(store.setInt("BestScore", 120));
  EXPECT_EQ(store.getInt("BestScore", 0), 120);
  // Two different keys failed to save, yet one line is logged for both.
  EXPECT_EQ(capture.lines().size(), 1u) << testing::PrintToString(capture.lines());
  EXPECT_TRUE(capture.contains("kept for this run only"));
}

// A batch killed before its commit leaves the file as it was; a committed one
// is there whole.
TEST_F(SettingsStoreTest, ABatchLandsWholeOrNotAtAll) {
  {
    engine::SettingsStore store(dbPath());
    ASSERT_TRUE(store.setInt("GameTrials", 4));
  }
  // The uncommitted round has to come first: it expects the old value 4 and no MissionDone, which
  // the committed round then replaces for good.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "killed before the commit");
    // The parent's store is already closed here, because an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    if (child == 0) {
      engine::SettingsStore store(dbPath());
      store.beginBatch();
      store.setInt("GameTrials", 5);
      store.setInt("MissionDone", 1);
      store.setBool("PlayerUnlocked_3", true);
      if (commit) store.commitBatch();
      _exit(0);  // no destructor: the process ends as a kill would end it
    }
    int status = 0;
    waitpid(child, &status, 0);
    engine::SettingsStore store(dbPath());
    EXPECT_EQ(store.getInt("GameTrials", -1), commit ? 5 : 4);
    EXPECT_EQ(store.getInt("MissionDone", -1), commit ? 1 : -1);
    EXPECT_EQ(store.getBool("PlayerUnlocked_3", false), commit);
  }
}

// Writes the disk refused are held in memory, and the next batch that reaches
// the disk writes them too.
TEST_F(SettingsStoreTest, AFailedBatchIsHeldInMemoryUntilTheDiskTakesWritesAgain) {
  const fs::path folder = dir_ / "data";
  fs::create_directories(folder);
  const std::string path = (folder / "settings.sqlite").string();
  engine::SettingsStore store(path);
  ASSERT_TRUE(store.setInt("BestScore", 100));
  fs::rename(folder, dir_ / "gone");
  engine::LogCapture capture;
  store.beginBatch();
  store.setInt("BestScore", 250);
  store.setInt("MissionDone", 1);
  // Failure is reported by the commit, and the values set in the batch stay readable afterwards.
  EXPECT_FALSE(store.commitBatch());
  EXPECT_EQ(store.getInt("BestScore", 0), 250);
  EXPECT_FALSE(store.isSaved());
  EXPECT_TRUE(store.isUnsaved("MissionDone"));
  EXPECT_FALSE(store.isUnsaved("Sound"));
  EXPECT_FALSE(store.setBool("Sound", false));
  EXPECT_TRUE(capture.contains("kept for this run only"));

  fs::rename(dir_ / "gone", folder);
  store.beginBatch();
  store.setInt("GameTrials", 2);
  // The batch itself sets only GameTrials, but its commit must also carry the held BestScore,
  // MissionDone and Sound, the last of which was refused outside any batch.
  EXPECT_TRUE(store.commitBatch());
  EXPECT_TRUE(store.isSaved());
  engine::SettingsStore reopened(path);
  EXPECT_EQ(reopened.getInt("BestScore", 0), 250);
  EXPECT_EQ(reopened.getInt("MissionDone", 0), 1);
  EXPECT_EQ(reopened.getInt("GameTrials", 0), 2);
  EXPECT_FALSE(reopened.getBool("Sound", true));
}

TEST_F(SettingsStoreTest, SchemaThatRefusesWritesIsMovedAside) {
  // In turn these refuse new rows, updates of existing rows, values that are not text, and text
  // keys. The update trigger must be found out even though the writes below never repeat a key.
  const char* schemas[] = {
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
      "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;",
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
      "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(FAIL, 'no'); END;",
      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value CHECK(typeof(value) = 'text'));",
      "CREATE TABLE settings(key INTEGER PRIMARY KEY NOT NULL, value);",
  };
  for (const char* schema : schemas) {
    SCOPED_TRACE(schema);
    // A fresh folder for each schema keeps an earlier round's .damaged file from satisfying the
    // check.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    runSql(dbPath(), schema);
    engine::LogCapture capture;
    {
      engine::SettingsStore store(dbPath());
      EXPECT_TRUE(store.setInt("BestScore", 77));
      EXPECT_TRUE(store.setString("Name", "n"));
    }
    EXPECT_TRUE(fs::exists(dbPath() + ".damaged"));
    EXPECT_EQ(engine::SettingsStore(dbPath()).getInt("BestScore", 0), 77);
    expectFreshStore(dbPath(), capture);
  }
}

// A child writes keys of every kind and a counter, acknowledging each finished
// write through a pipe; the parent kills it at a random moment and then checks
// that every acknowledged write is in the store.
struct KillRound {  // the last write the child reported finished, -1 for none
  std::int32_t lastAcknowledged = -1;
};

// Indexes start at 0 and -1 stands for no acknowledgement, so -2 cannot be confused with either.
constexpr std::int32_t kOpened = -2;

[[noreturn]] void writeUntilKilled(const std::string& path, int first, int ackFd) {
  engine::SettingsStore store(path);
  if (write(ackFd, &kOpened, sizeof kOpened) != sizeof kOpened) _exit(1);
  for (std::int32_t i = first; i < first + 1000000; ++i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 4) {
      case 0:
        store.setInt(key, i);
        break;
      case 1:
        store.setString(key, "v" + std::to_string(i));
        break;
      case 2:
        store.setFloat(key, static_cast<float>(i) + 0.5f);
        break;
      default:
        // The value alternates between one bool key and the next: i = 3 stores true, i = 7 stores
        // false.
        store.setBool(key, (i / 4) % 2 == 0);
        break;
    }
    // The order is key, counter, acknowledgement. An index read from the pipe therefore means that
    // both writes had returned before the kill.
    store.setInt("counter", i);
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(1);
  }
  _exit(0);
}

KillRound killWriterAfter(const std::string& path, int first, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    writeUntilKilled(path, first, fds[1]);
  }
  // While the parent held its own write end open, the read loop below would never reach end of
  // file and would hang.
  close(fds[1]);
  // The delay runs from the store's being open, so that a loaded machine, slow to
  // open it, still sees the kill land among the writes.
  std::int32_t ack = 0;
  const bool opened = read(fds[0], &ack, sizeof ack) == sizeof ack && ack == kOpened;
  if (opened) std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  // Acknowledgements already in the pipe outlive the child, so draining it after the kill finds
  // the last one sent.
  KillRound round;
  while (read(fds[0], &ack, sizeof ack) == sizeof ack) round.lastAcknowledged = ack;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return round;
}

TEST_F(SettingsStoreTest, AcknowledgedWritesSurviveAKillAtAnyMoment) {
  // The fixed seed repeats the same delays on each run, though where the kill lands among the
  // writes still depends on scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(500, 40000);
  int first = 0;
  int acknowledgedTotal = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const auto result =
        killWriterAfter(dbPath(), first, std::chrono::microseconds(delayMicros(random)));
    engine::LogCapture capture;
    engine::SettingsStore store(dbPath());
    // All rounds share one database, and a write cut short by the kill must be recovered on
    // opening, not treated as damage.
    EXPECT_FALSE(capture.contains("damaged"));
    for (std::int32_t i = first; i <= result.lastAcknowledged; ++i) {
      const std::string key = "k" + std::to_string(i);
      switch (i % 4) {
        case 0:
          ASSERT_EQ(store.getInt(key, -1), i) << key;
          break;
        case 1:
          ASSERT_EQ(store.getString(key, ""), "v" + std::to_string(i)) << key;
          break;
        case 2:
          ASSERT_EQ(store.getFloat(key, -1), static_cast<float>(i) + 0.5f) << key;
          break;
        default:
          // The default is the negation of the expected value, so an absent key fails the check.
          ASSERT_EQ(store.getBool(key, (i / 4) % 2 != 0), (i / 4) % 2 == 0) << key;
          break;
      }
    }
    // The write after the last acknowledged one may have landed before the kill.
    const int counter = store.getInt("counter", -1);
    // Without an acknowledgement the counter may still be an earlier round's, so it says nothing
    // about this one.
    if (result.lastAcknowledged >= first) {
      EXPECT_GE(counter, result.lastAcknowledged);
      EXPECT_LE(counter, result.lastAcknowledged + 1);
      acknowledgedTotal += result.lastAcknowledged - first + 1;
    }
    // The next round must not reuse a key that may have landed unacknowledged. If 41 was the last
    // acknowledged, key 42 may be stored while the counter still reads 41, so the next round
    // starts at 43.
    first = std::max(counter, result.lastAcknowledged) + 2;
  }
  // Some rounds must have written something, or the test showed nothing.
  EXPECT_GT(acknowledgedTotal, 0);
}

}  // namespace
