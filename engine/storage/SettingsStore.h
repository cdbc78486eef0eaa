#pragma once
// The persistent key-value store for settings and progress: typed values with
// defaults in an SQLite database. Every write is its own transaction, or one of
// a batch that lands whole or not at all, and is on disk when the call (or the
// batch's commit) returns, so a value set survives the process being killed
// right after. Calls come from the main thread only.
//
// Reads go to the file once per key; after that they are answered from memory
// (kept equal to the file by every write), so a value read in a frame costs
// neither a query nor an allocation. Another process writing the same file is
// not seen until the store is opened again.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
  // The game's store, "settings.sqlite" in the writable directory, opened on first use.
  static SettingsStore& getInstance();

  // Opens (or creates) the store at `path`. A file that is not a sound store
  // (including one whose schema refuses our writes) is renamed aside with a
  // ".damaged" suffix and a fresh store takes its place, with a log line. When no file can be
  // written there at all the store lives in memory for this run, again with a log line.
  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The stored value, or `defaultValue` when the key was never written. Numbers
  // convert to one another (a bool is 0 or 1); a string is never read as a number
  // nor a number as a string: such a read gives the default. So does a number
  // outside the range of the type asked for (a damaged value, logged once).
  bool getBool(const std::string& key, bool defaultValue = false);
  int getInt(const std::string& key, int defaultValue = 0);
  float getFloat(const std::string& key, float defaultValue = 0.0f);
  std::string getString(const std::string& key, const std::string& defaultValue = {});
  bool hasKey(const std::string& key);

  // Writes and commits; false when the value could not be stored (a full disk, a
  // read-only file, a store that lives in memory). The value is then still what
  // this store answers for the rest of the run, held only in memory; the first
  // such failure is logged, later ones are not.
  bool setBool(const std::string& key, bool value);
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);
  bool removeKey(const std::string& key);

  // The writes between these two are one transaction: they all reach the file
  // at the commit or none does (then they are held in memory, as a failed write
  // is). The commit also writes again what earlier failures left in memory, so
  // once the disk takes writes again the file catches up. Batches nest; the
  // outermost commit decides. False when the batch did not reach the file.
  void beginBatch();
  bool commitBatch();

  // Whether every value this store answers is in its file too.
  bool isSaved() const { return !inMemory_ && unsaved_.empty(); }
  // Whether `key`'s value is held only in memory (set, but not in the file).
  bool isUnsaved(const std::string& key) const { return inMemory_ || unsaved_.count(key) != 0; }

  // Every write is already durable; kept for callers that flush after writing.
  void flush() {}

  const std::string& getPath() const { return path_; }
  bool isInMemory() const { return inMemory_; }

 private:
  enum class Outcome { Done, Damaged, Failed };

  // What the file holds for a key, as read or last written.
  struct Stored {
    enum class Kind { Absent, Number, Text } kind = Kind::Absent;
    double number = 0;
    std::string text;
    bool integer = false;        // a number written (and read) as an integer
    bool rangeReported = false;  // a read out of range was logged
  };

  void open();
  Outcome tryOpen(const char* location);
  Outcome prepareStatements();
  Outcome probeWrites();
  bool journalOnDisk();
  void close();
  void recoverFromDamage(const char* why);

  // Remembers `value` and writes it (or, absent, deletes the key).
  bool set(const std::string& key, Stored value);
  bool persist(const std::string& key, const Stored& value);
  int step(const std::string& key, const Stored& value);
  void failBatch(const std::string& key, const char* why);
  bool rewriteUnsaved();
  void keepInMemoryOverDamage();
  void reportWriteFailure(const std::string& key, const char* why);
  // The stored value of `key`, read from the file on first use.
  Stored& lookup(const std::string& key);
  Stored readFromFile(const std::string& key);
  void remember(const std::string& key, Stored value);
  // The stored number when it lies in [low, high]; else nothing, logged once per key.
  bool numberInRange(const std::string& key, double low, double high, double& number);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  bool inMemory_ = false;
  bool writeFailureReported_ = false;
  std::unordered_map<std::string, Stored> cache_;
  std::unordered_set<std::string> unsaved_;  // set, but held only in memory
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  bool batchDamaged_ = false;
  std::vector<std::string> batchKeys_;  // written in the open batch
};

}  // namespace engine
