/*
 * Keeps the game's progress and settings in a key-value store, under names made of a fixed prefix
 * and the item's own name. The named getters and setters build that name and go through the typed
 * getValue and setValue overloads, which pass it to whichever store is in use at that moment.
 * Getters bring their own defaults, so an empty store reads as sound on, character 1 and no runs
 * played. Setters flush after writing, and batch calls go straight to the store.
 */
#include "Common/PrivateUserDefault.h"

#include "Common/FormatInt.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kPrefix = "Tarmaquest";
constexpr const char* kPlayerUnlocked = "PlayerUnlocked_%d";

// Not owned: whoever installs a store keeps it alive until it is replaced; null means the shared
// instance.
engine::SettingsStore* installed = nullptr;

// Chosen anew at each call, so a batch has to begin and commit with the same store installed.
engine::SettingsStore& store() {
  return installed ? *installed : engine::SettingsStore::getInstance();
}

}  // namespace

// Handing back the previous store, possibly null, lets a caller restore it afterwards.
engine::SettingsStore* PrivateUserDefault::setStore(engine::SettingsStore* store) {
  engine::SettingsStore* previous = installed;
  installed = store;
  return previous;
}

void PrivateUserDefault::beginBatch() {
  store().beginBatch();
}

bool PrivateUserDefault::commitBatch() {
  return store().commitBatch();
}

bool PrivateUserDefault::isProgressSaved() {
  return store().isSaved();
}

// Expects the full stored name, as getKeyName makes it, because no prefix is added here.
bool PrivateUserDefault::isHeldInMemory(const std::string& key) {
  return store().isUnsaved(key);
}

// "Sound" becomes "Tarmaquest_Sound". Saved values are found by these names, so changing the
// prefix or an item's name makes existing progress read as defaults.
std::string PrivateUserDefault::getKeyName(const std::string& key) {
  return std::string(kPrefix) + "_" + key;
}

// The number is filled in before the prefix goes on: kPlayerUnlocked with 2 gives
// "Tarmaquest_PlayerUnlocked_2".
std::string PrivateUserDefault::getKeyName(const char* format, int n) {
  return getKeyName(formatInt(format, n));
}

std::string PrivateUserDefault::getValue(const std::string& key, const std::string& defaultValue) {
  return store().getString(key, defaultValue);
}

// Needed for string literals: without this overload a const char* would convert to bool before
// std::string, and the bool version would be chosen.
std::string PrivateUserDefault::getValue(const std::string& key, const char* defaultValue) {
  return getValue(key, std::string(defaultValue ? defaultValue : ""));
}

bool PrivateUserDefault::getValue(const std::string& key, bool defaultValue) {
  return store().getBool(key, defaultValue);
}

int PrivateUserDefault::getValue(const std::string& key, int defaultValue) {
  return store().getInt(key, defaultValue);
}

float PrivateUserDefault::getValue(const std::string& key, float defaultValue) {
  return store().getFloat(key, defaultValue);
}

// Each store write is its own synchronous transaction, so the flush that follows
// every set costs nothing more; it stays so that no write path can skip it.
void PrivateUserDefault::setValue(const std::string& key, const std::string& value) {
  store().setString(key, value);
  store().flush();
}

// Keeps literals away from the bool overload, as in getValue; a null pointer is stored as an empty
// string.
void PrivateUserDefault::setValue(const std::string& key, const char* value) {
  setValue(key, std::string(value ? value : ""));
}

void PrivateUserDefault::setValue(const std::string& key, bool value) {
  store().setBool(key, value);
  store().flush();
}

void PrivateUserDefault::setValue(const std::string& key, int value) {
  store().setInt(key, value);
  store().flush();
}

void PrivateUserDefault::setValue(const std::string& key, float value) {
  store().setFloat(key, value);
  store().flush();
}

std::string PrivateUserDefault::getUUID() {
  return getValue(getKeyName("personaIdentifier"), "");
}
void PrivateUserDefault::setUUID(const std::string& value) {
  setValue(getKeyName("personaIdentifier"), value);
}

bool PrivateUserDefault::getInitialLaunch() {
  return getValue(getKeyName("InitialLaunch"), false);
}
void PrivateUserDefault::setInitialLaunch(bool value) {
  setValue(getKeyName("InitialLaunch"), value);
}

// Every effect reads the switch before it plays, often mid-frame: its stored
// name is made once rather than on each read.
static const std::string& soundKey() {
  // The name does not depend on the installed store, so it stays right after setStore.
  static const std::string key = PrivateUserDefault::getKeyName("Sound");
  return key;
}

bool PrivateUserDefault::getSound() {
  return getValue(soundKey(), true);
}
void PrivateUserDefault::setSound(bool value) {
  setValue(soundKey(), value);
}

int PrivateUserDefault::getGameTrials() {
  return getValue(getKeyName("GameTrials"), 0);
}
void PrivateUserDefault::setGameTrials(int value) {
  setValue(getKeyName("GameTrials"), value);
}

bool PrivateUserDefault::getInitialPlay() {
  return getValue(getKeyName("InitialPlay"), false);
}
void PrivateUserDefault::setInitialPlay(bool value) {
  setValue(getKeyName("InitialPlay"), value);
}

int PrivateUserDefault::getBestScore() {
  return getValue(getKeyName("BestScore"), 0);
}
void PrivateUserDefault::setBestScore(int value) {
  setValue(getKeyName("BestScore"), value);
}

int PrivateUserDefault::getPlayerType() {
  const std::string key = getKeyName("PlayerType");
  const int type = getValue(key, 1);
  // The setter does not check its value, so the range is enforced on reading; the stored number
  // itself is left as it is.
  if (type >= 1 && type <= kCharacterCount) return type;
  // Read at every visit of the title: said once, not at each read.
  static int reported = 1;
  if (type != reported)
    engine::logWarning("saved progress: %s holds character %d, not one of 1 to %d; read as 1",
                       key.c_str(), type, kCharacterCount);
  // Only the last bad value is remembered: 0, 0 logs once, while 0, -1, 0 logs three times.
  // Starting from 1 is safe to compare with, since 1 has already returned above.
  reported = type;
  return 1;
}
void PrivateUserDefault::setPlayerType(int value) {
  setValue(getKeyName("PlayerType"), value);
}

int PrivateUserDefault::getMissionDone() {
  return getValue(getKeyName("MissionDone"), 0);
}
void PrivateUserDefault::setMissionDone(int value) {
  setValue(getKeyName("MissionDone"), value);
}

bool PrivateUserDefault::getPlayerUnlocked(int playerType) {
  // With nothing saved, character 1 counts as unlocked and 2 upwards as locked; a saved flag
  // overrides either.
  return getValue(getKeyName(kPlayerUnlocked, playerType), playerType <= 1);
}

void PrivateUserDefault::setPlayerUnlocked(int playerType, bool value) {
  setValue(getKeyName(kPlayerUnlocked, playerType), value);
}
