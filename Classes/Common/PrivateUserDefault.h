#pragma once
// Saved progress: every key the game keeps between launches, with its default,
// on the engine's settings store. Each setter is on disk when it returns, so the
// game never needs to save at a pause or on leaving.

#include <string>

namespace engine {
class SettingsStore;
}

class PrivateUserDefault {
 public:
  PrivateUserDefault() = delete;

  // The store every call goes to: the engine's shared store unless another is
  // installed (nullptr goes back to it). Answers the store installed before.
  static engine::SettingsStore* setStore(engine::SettingsStore* store);

  // "Tarmaquest_" + key; the second form fills the printf-style `key` with `n` first.
  static std::string getKeyName(const std::string& key);
  static std::string getKeyName(const char* format, int n);

  // The key passed here is already the stored name. A string literal default
  // reads as a string, not as a bool.
  static std::string getValue(const std::string& key, const std::string& defaultValue);
  static std::string getValue(const std::string& key, const char* defaultValue);
  static bool getValue(const std::string& key, bool defaultValue);
  static int getValue(const std::string& key, int defaultValue);
  static float getValue(const std::string& key, float defaultValue);

  // The writes `writes` makes land together or not at all (a run's end: its play,
  // mission, unlock and best). False when they are held only in memory.
  template <typename Writes>
  static bool saveTogether(Writes&& writes) {
    beginBatch();
    writes();
    return commitBatch();
  }
  // Whether everything the game answers is saved (false after a write the disk
  // refused, or when the store could only be kept in memory).
  static bool isProgressSaved();
  // Whether `key`'s value is held only in memory.
  static bool isHeldInMemory(const std::string& key);

  // Write failures are logged by the store; the game goes on with what it has.
  static void setValue(const std::string& key, const std::string& value);
  static void setValue(const std::string& key, const char* value);
  static void setValue(const std::string& key, bool value);
  static void setValue(const std::string& key, int value);
  static void setValue(const std::string& key, float value);

  static std::string getUUID();
  static void setUUID(const std::string& value);
  static bool getInitialLaunch();
  static void setInitialLaunch(bool value);
  static bool getSound();
  static void setSound(bool value);
  static int getGameTrials();
  static void setGameTrials(int value);
  static bool getInitialPlay();
  static void setInitialPlay(bool value);
  static int getBestScore();
  static void setBestScore(int value);
  // The characters are 1 to kCharacterCount; a saved one outside them reads as 1
  // (logged once, naming the key), so a damaged value cannot stop the game starting.
  static constexpr int kCharacterCount = 10;
  static int getPlayerType();
  static void setPlayerType(int value);
  static int getMissionDone();
  static void setMissionDone(int value);
  // Character 1 is unlocked from the start; every other one until a mission frees it.
  static bool getPlayerUnlocked(int playerType);
  static void setPlayerUnlocked(int playerType, bool value);

 private:
  static void beginBatch();
  static bool commitBatch();
};
