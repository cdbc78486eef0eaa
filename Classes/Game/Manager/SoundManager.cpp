/*
 * Decides which tune or sound belongs to a screen or character and hands the file name to the
 * audio wrappers. It remembers the last tag started and whether its tune counts as running;
 * startBgm() uses both to leave a running tune alone. These are the manager's own notes, not a
 * query of the audio engine.
 */
#include "Game/Manager/SoundManager.h"

#include <array>

#include "Common/CommonFunction.h"
#include "Common/PrivateUserDefault.h"

namespace {

SoundManager* instance = nullptr;

constexpr int kPlayerTypes = 10;

// Indexed by character - 1; characters 1 and 5, 2 and 6 share their tunes.
constexpr std::array<const char*, kPlayerTypes> kInGameTunes = {
    "BGM_InGame_1.mp3", "BGM_InGame_2.mp3", "BGM_InGame_3.mp3", "BGM_InGame_4.mp3",
    "BGM_InGame_1.mp3", "BGM_InGame_2.mp3", "BGM_InGame_5.mp3", "BGM_InGame_6.mp3",
    "BGM_InGame_7.mp3", "BGM_InGame_8.mp3"};

constexpr std::array<const char*, kPlayerTypes> kPlayerSounds = {
    "SE_Siren.mp3", "SE_Score.mp3", "SE_Score.mp3", "SE_Gang.mp3",      "SE_Siren.mp3",
    "SE_Score.mp3", "SE_Bell.mp3",  "SE_Hero.mp3",  "SE_Telepathy.mp3", "SE_Coin.mp3"};

std::string forPlayer(const std::array<const char*, kPlayerTypes>& table, int playerType) {
  // Characters count from 1 and the tables from 0: character 7 reads index 6, BGM_InGame_5.mp3,
  // while 0 and 11 get an empty name.
  if (playerType < 1 || playerType > kPlayerTypes) return {};
  return table[static_cast<std::size_t>(playerType - 1)];
}

}  // namespace

SoundManager* SoundManager::getInstance() {
  if (!instance) instance = new SoundManager();
  return instance;
}

SoundManager::~SoundManager() {
  // Only the shared manager clears the pointer.
  if (instance == this) instance = nullptr;
}

void SoundManager::startBgm(SceneTags tag, int playerType, bool loop) {
  if (isBgmPlaying_ && static_cast<int>(tag) == currentTag_) return;
  CommonFunction::myBackgroundMusicPlayWithFile(getFileName(tag, playerType), loop);
  isBgmPlaying_ = true;
  currentTag_ = static_cast<int>(tag);
}

void SoundManager::stopBgm() {
  if (!isBgmPlaying_) return;
  CommonFunction::stopBackPlayMusic();
  // The tag is kept, but with the flag down the same tag can start its tune again.
  isBgmPlaying_ = false;
}

void SoundManager::pauseBgm() {
  engine::audio().pauseBackgroundMusic();
  isBgmPlaying_ = false;
}

void SoundManager::resumeBgm() {
  if (PrivateUserDefault::getSound()) engine::audio().resumeBackgroundMusic();
  // Set even with the sound switch off, so a following startBgm() for the same tag does nothing.
  isBgmPlaying_ = true;
}

void SoundManager::ringPlayerSound(int playerType) {
  CommonFunction::myEffectPlayWithFile(getPlayerSoundFileName(playerType));
}

std::string SoundManager::getFileName(SceneTags tag, int playerType) {
  switch (tag) {
    case SceneTags::Select:
      return "BGM_Select.mp3";
    case SceneTags::InGame:
      return forPlayer(kInGameTunes, playerType);
    case SceneTags::Clear:
      return "BGM_Clear.mp3";
  }
  // Reached only by a number cast to SceneTags that matches none of its values.
  return {};
}

std::string SoundManager::getPlayerSoundFileName(int playerType) {
  return forPlayer(kPlayerSounds, playerType);
}
