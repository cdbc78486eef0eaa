#pragma once
// Background music by screen and character, without restarting the tune that
// already runs, and each character's signature sound. Plays go through the
// toolbox wrappers, so the saved sound switch silences them.

#include <string>

// The screens that own a tune; the same numbers tag each screen's root node.
enum class SceneTags : int { Select = 1, InGame = 2, Clear = 3 };

class SoundManager {
 public:
  static SoundManager* getInstance();
  // Clears the instance, so the next getInstance() makes a fresh manager.
  virtual ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Nothing happens while the manager believes the tune of `tag` is running,
  // whatever the character. Otherwise the tune starts (if the sound switch is
  // on) and the manager takes it as running in either case.
  void startBgm(SceneTags tag, int playerType = 1, bool loop = true);
  void stopBgm();
  // After a pause the same tag starts its tune afresh; only resumeBgm() continues it.
  void pauseBgm();
  void resumeBgm();
  void ringPlayerSound(int playerType);

  // "" for a tag without a tune or a character outside 1 .. 10.
  static std::string getFileName(SceneTags tag, int playerType);
  static std::string getPlayerSoundFileName(int playerType);

  bool getIsBgmPlaying() const { return isBgmPlaying_; }
  // The tag of the last tune started; -1 before any.
  int getCurrentTag() const { return currentTag_; }

 private:
  SoundManager() = default;

  bool isBgmPlaying_ = false;
  int currentTag_ = -1;
};
