#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
// Files SQLite may keep beside the database; they belong to it when it moves.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Failures of a statement that say the schema, not the disk, refuses the write: a
// trigger, a CHECK or NOT NULL constraint, a key column of another type.
bool isRefusal(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_ERROR;
}

bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The first "<path>.damaged", "<path>.damaged-2" ... that is free.
std::string asideName(const std::string& path) {
  std::string name = path + ".damaged";
  for (int n = 2; exists(name) && n < 1000; ++n) name = path + ".damaged-" + std::to_string(n);
  return name;
}

// Renames the database and its companion files aside; answers the new name, or
// "" when the database could not be moved.
std::string moveAside(const std::string& path) {
  const std::string aside = asideName(path);
  std::error_code error;
  fs::rename(path, aside, error);
  if (error) {
    logWarning("SettingsStore: cannot move %s aside: %s", path.c_str(), error.message().c_str());
    return {};
  }
  for (const char* companion : kCompanions) {
    if (!exists(path + companion)) continue;
    fs::rename(path + companion, aside + companion, error);
    if (error) fs::remove(path + companion, error);
  }
  return aside;
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
  static SettingsStore instance(FileUtils::getInstance().getWritablePath() + "settings.sqlite");
  return instance;
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  open();
}

SettingsStore::~SettingsStore() {
  close();
}

void SettingsStore::open() {
  Outcome outcome = tryOpen(path_.c_str());
  if (outcome == Outcome::Damaged) {
    close();
    const std::string aside = moveAside(path_);
    if (!aside.empty()) {
      logWarning("SettingsStore: %s was damaged; moved to %s, starting with a fresh store",
                 path_.c_str(), aside.c_str());
      outcome = tryOpen(path_.c_str());
    }
  }
  if (outcome == Outcome::Done) return;
  close();
  logWarning("SettingsStore: cannot open %s; settings are kept in memory for this run only",
             path_.c_str());
  inMemory_ = tryOpen(kMemory) == Outcome::Done;
}

SettingsStore::Outcome SettingsStore::tryOpen(const char* location) {
  close();
  // A symbolic link at the store's name is refused, never written through.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                    (std::strcmp(location, kMemory) == 0 ? 0 : SQLITE_OPEN_NOFOLLOW);
  int code = sqlite3_open_v2(location, &db_, flags, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 2000);
    // A rollback journal with a full sync on every commit: a committed write is on
    // disk before the call returns, and a write cut short is rolled back on the next open.
    code =
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);",
                     nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) {
    logWarning("SettingsStore: %s: %s", location, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return isDamage(code) ? Outcome::Damaged : Outcome::Failed;
  }
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(check);
  const bool healthy =
      code == SQLITE_ROW &&
      std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
  if (!healthy && code == SQLITE_ROW)
    logWarning("SettingsStore: %s fails its check: %s", location, sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  if (!healthy) return code == SQLITE_ROW || isDamage(code) ? Outcome::Damaged : Outcome::Failed;
  const Outcome prepared = prepareStatements();
  if (prepared != Outcome::Done || std::strcmp(location, kMemory) == 0) return prepared;
  return probeWrites();
}

SettingsStore::Outcome SettingsStore::prepareStatements() {
  const char* statements[] = {"SELECT value FROM settings WHERE key = ?1",
                              "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              "DELETE FROM settings WHERE key = ?1"};
  sqlite3_stmt** targets[] = {&select_, &upsert_, &delete_};
  for (std::size_t i = 0; i < std::size(statements); ++i) {
    const int code = sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr);
    if (code != SQLITE_OK) {
      // A "settings" table of another shape is not our store either.
      logWarning("SettingsStore: %s: %s", path_.c_str(), sqlite3_errmsg(db_));
      return code == SQLITE_ERROR || isDamage(code) ? Outcome::Damaged : Outcome::Failed;
    }
  }
  return Outcome::Done;
}

// Durable commits need the rollback journal in a file; true once it is.
bool SettingsStore::journalOnDisk() {
  sqlite3_stmt* pragma = nullptr;
  bool onDisk =
      sqlite3_prepare_v2(db_, "PRAGMA journal_mode=DELETE", -1, &pragma, nullptr) == SQLITE_OK &&
      sqlite3_step(pragma) == SQLITE_ROW &&
      std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0)), "delete") == 0;
  sqlite3_finalize(pragma);
  return onDisk;
}

// A table that reads well but refuses every write would fail on every launch and
// never be moved aside: each kind of write is tried once inside a savepoint that
// is rolled back. A disk that refuses (read-only, full) is not the file's fault:
// the store stays open for reading and later writes are kept in memory.
SettingsStore::Outcome SettingsStore::probeWrites() {
  // The journal lives in memory for the probe: nothing reaches the disk (the file
  // is untouched until a commit, and there is none), so opening costs no sync.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=MEMORY; SAVEPOINT probe", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    return Outcome::Done;
  static const std::string kProbe = "\x01settings-store-probe";
  const auto run = [](sqlite3_stmt* statement, auto&& bind) {
    sqlite3_bind_text(statement, 1, kProbe.c_str(), static_cast<int>(kProbe.size()), SQLITE_STATIC);
    bind(statement);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
  };
  int code = run(upsert_, [](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, 1); });
  if (code == SQLITE_DONE)
    code = run(upsert_, [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 0.5); });
  if (code == SQLITE_DONE)
    code = run(upsert_, [](sqlite3_stmt* s) { sqlite3_bind_text(s, 2, "x", 1, SQLITE_STATIC); });
  if (code == SQLITE_DONE) code = run(delete_, [](sqlite3_stmt*) {});
  const std::string why = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK TO probe; RELEASE probe", nullptr, nullptr, nullptr);
  if (!journalOnDisk()) {
    logWarning("SettingsStore: %s: cannot go back to a journal on disk", path_.c_str());
    return Outcome::Failed;
  }
  if (code == SQLITE_DONE) return Outcome::Done;
  logWarning("SettingsStore: %s refuses writes: %s", path_.c_str(), why.c_str());
  return isRefusal(code) || isDamage(code) ? Outcome::Damaged : Outcome::Done;
}

void SettingsStore::close() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SettingsStore::recoverFromDamage(const char* why) {
  logWarning("SettingsStore: %s went bad while in use: %s", path_.c_str(), why);
  cache_.clear();  // what it remembered was in the file that is moved aside
  unsaved_.clear();
  close();
  inMemory_ = false;
  // Reopening finds the damage, moves the file aside and starts afresh.
  open();
}

// One upsert (or delete, for an absent value) of `key`; SQLite's answer.
int SettingsStore::step(const std::string& key, const Stored& value) {
  sqlite3_stmt* statement = value.kind == Stored::Kind::Absent ? delete_ : upsert_;
  sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value.kind == Stored::Kind::Text)
    sqlite3_bind_text(statement, 2, value.text.c_str(), static_cast<int>(value.text.size()),
                      SQLITE_STATIC);
  else if (value.kind == Stored::Kind::Number && value.integer)
    sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(value.number));
  else if (value.kind == Stored::Kind::Number)
    sqlite3_bind_double(statement, 2, value.number);
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

bool SettingsStore::persist(const std::string& key, const Stored& value) {
  if (inMemory_) return false;
  if (batchDepth_ > 0) {
    if (batchFailed_) return false;
    const int code = upsert_ ? step(key, value) : SQLITE_MISUSE;
    if (code == SQLITE_DONE) {
      batchKeys_.push_back(key);
      return true;
    }
    // Damage is dealt with at the commit, once the batch is given up.
    batchDamaged_ = isDamage(code);
    failBatch(key, upsert_ ? sqlite3_errmsg(db_) : "the store is not open");
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!upsert_) break;
    const int code = step(key, value);
    if (code == SQLITE_DONE) return true;
    if (!isDamage(code) || attempt > 0) {
      reportWriteFailure(key, sqlite3_errmsg(db_));
      return false;
    }
    recoverFromDamage(sqlite3_errstr(code));
  }
  reportWriteFailure(key, "the store is not open");
  return false;
}

// A value that could not be written is still remembered: the sound switch
// switches for this run even on a full disk.
bool SettingsStore::set(const std::string& key, Stored value) {
  const bool written = persist(key, value);
  if (written && batchDepth_ == 0)
    unsaved_.erase(key);
  else if (!written)
    unsaved_.insert(key);
  remember(key, std::move(value));
  return written;
}

void SettingsStore::failBatch(const std::string& key, const char* why) {
  batchFailed_ = true;
  reportWriteFailure(key, why);
}

void SettingsStore::beginBatch() {
  if (batchDepth_++ > 0) return;
  batchFailed_ = false;
  batchDamaged_ = false;
  batchKeys_.clear();
  if (inMemory_) return;
  // Immediate: the write lock is taken now, so no write of the batch waits on another.
  if (!db_ || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    failBatch("a batch", db_ ? sqlite3_errmsg(db_) : "the store is not open");
}

// What earlier failures left in memory goes into the open batch; false when
// the file refused it.
bool SettingsStore::rewriteUnsaved() {
  for (const std::string& key : unsaved_) {
    const auto found = cache_.find(key);
    const int code = found == cache_.end() ? SQLITE_DONE : step(key, found->second);
    if (code != SQLITE_DONE) {
      batchDamaged_ = isDamage(code);
      failBatch(key, sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

bool SettingsStore::commitBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return !batchFailed_;
  if (inMemory_) batchFailed_ = true;
  if (!batchFailed_ && rewriteUnsaved()) {
    const int code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      batchDamaged_ = isDamage(code);
      failBatch("a batch", sqlite3_errmsg(db_));
    }
  }
  if (!batchFailed_) {
    unsaved_.clear();
    return true;
  }
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  unsaved_.insert(batchKeys_.begin(), batchKeys_.end());
  batchKeys_.clear();
  if (batchDamaged_) keepInMemoryOverDamage();
  return false;
}

// The file went bad under a batch: a fresh one takes its place, and what the
// batch and earlier failures held stays in memory until a later batch writes it.
void SettingsStore::keepInMemoryOverDamage() {
  std::vector<std::pair<std::string, Stored>> kept;
  for (const std::string& key : unsaved_)
    if (const auto found = cache_.find(key); found != cache_.end()) kept.emplace_back(*found);
  recoverFromDamage(sqlite3_errmsg(db_));
  for (auto& [key, value] : kept) {
    unsaved_.insert(key);
    remember(key, std::move(value));
  }
}

void SettingsStore::reportWriteFailure(const std::string& key, const char* why) {
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  logWarning(
      "SettingsStore: cannot store %s in %s: %s; changes are kept for this run only (further "
      "failures are not logged)",
      key.c_str(), path_.c_str(), why);
}

SettingsStore::Stored SettingsStore::readFromFile(const std::string& key) {
  Stored stored;
  if (!select_) return stored;
  sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int code = sqlite3_step(select_);
  if (code == SQLITE_ROW) {
    const int type = sqlite3_column_type(select_, 0);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
      stored.kind = Stored::Kind::Number;
      stored.number = sqlite3_column_double(select_, 0);
      stored.integer = type == SQLITE_INTEGER;
    } else if (type == SQLITE_TEXT) {
      stored.kind = Stored::Kind::Text;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
      stored.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
    }
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  if (isDamage(code)) recoverFromDamage(sqlite3_errstr(code));
  return stored;
}

SettingsStore::Stored& SettingsStore::lookup(const std::string& key) {
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  Stored stored = readFromFile(key);
  return cache_.insert_or_assign(key, std::move(stored)).first->second;
}

void SettingsStore::remember(const std::string& key, Stored value) {
  cache_.insert_or_assign(key, std::move(value));
}

bool SettingsStore::numberInRange(const std::string& key, double low, double high, double& number) {
  Stored& stored = lookup(key);
  if (stored.kind != Stored::Kind::Number) return false;
  if (stored.number >= low && stored.number <= high) {
    number = stored.number;
    return true;
  }
  if (!stored.rangeReported)
    logWarning("SettingsStore: %s holds %g, out of range; read as its default", key.c_str(),
               stored.number);
  stored.rangeReported = true;
  return false;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
  const Stored& stored = lookup(key);
  return stored.kind == Stored::Kind::Number ? stored.number != 0.0 : defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
  double number = 0;
  return numberInRange(key, INT_MIN, INT_MAX, number) ? static_cast<int>(number) : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) {
  double number = 0;
  return numberInRange(key, -FLT_MAX, FLT_MAX, number) ? static_cast<float>(number) : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
  const Stored& stored = lookup(key);
  return stored.kind == Stored::Kind::Text ? stored.text : defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) {
  return lookup(key).kind != Stored::Kind::Absent;
}

bool SettingsStore::setBool(const std::string& key, bool value) {
  return set(key, {Stored::Kind::Number, value ? 1.0 : 0.0, {}, true});
}

bool SettingsStore::setInt(const std::string& key, int value) {
  return set(key, {Stored::Kind::Number, static_cast<double>(value), {}, true});
}

bool SettingsStore::setFloat(const std::string& key, float value) {
  return set(key, {Stored::Kind::Number, static_cast<double>(value), {}, false});
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
  return set(key, {Stored::Kind::Text, 0, value});
}

bool SettingsStore::removeKey(const std::string& key) {
  return set(key, {});
}

}  // namespace engine
