/*
 * Picks music and effect files by screen and character from fixed tables and passes them to the
 * audio wrappers. A playing flag and the last tag started are the shared state: startBgm() sets
 * both, stopBgm() and pauseBgm() clear the flag alone, and resumeBgm() sets it again. The file
 * lookups are static and touch neither.
 */
#include "Game/Sound/SoundManager.h"

#include <array>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Common/PrivateUserDefault.h"

namespace {

SoundManager* instance = nullptr;

constexpr int kPlayerTypes = 10;

namespace Music = AssetNames::Music;
namespace Effect = AssetNames::Effect;

// Indexed by character - 1; characters 1 and 5, 2 and 6 share their tunes.
constexpr std::array<const char*, kPlayerTypes> kInGameTunes = {
    Music::kInGame1, Music::kInGame2, Music::kInGame3, Music::kInGame4, Music::kInGame1,
    Music::kInGame2, Music::kInGame5, Music::kInGame6, Music::kInGame7, Music::kInGame8};

constexpr std::array<const char*, kPlayerTypes> kPlayerSounds = {
    Effect::kSiren, Effect::kScore, Effect::kScore, Effect::kGang,      Effect::kSiren,
    Effect::kScore, Effect::kBell,  Effect::kHero,  Effect::kTelepathy, Effect::kCoin};

// Character 1 reads slot 0 and character 10 slot 9; 0 or 11 gives an empty string before the table
// is indexed.
std::string forPlayer(const std::array<const char*, kPlayerTypes>& table, int playerType) {
  if (playerType < 1 || playerType > kPlayerTypes) return {};
  return table[static_cast<std::size_t>(playerType - 1)];
}

}  // namespace

SoundManager* SoundManager::getInstance() {
  if (!instance) instance = new SoundManager();
  return instance;
}

SoundManager::~SoundManager() {
  if (instance == this) instance = nullptr;
}

void SoundManager::startBgm(SceneTags tag, int playerType, bool loop) {
  // Both conditions must hold to skip the start. Going from Select to InGame with the flag set
  // still gets through, since the tags differ, so one tune can follow another without stopBgm()
  // between them.
  if (isBgmPlaying_ && static_cast<int>(tag) == currentTag_) return;
  CommonFunction::myBackgroundMusicPlayWithFile(getFileName(tag, playerType), loop);
  isBgmPlaying_ = true;
  currentTag_ = static_cast<int>(tag);
}

void SoundManager::stopBgm() {
  if (!isBgmPlaying_) return;
  CommonFunction::stopBackPlayMusic();
  isBgmPlaying_ = false;
}

void SoundManager::pauseBgm() {
  engine::audio().pauseBackgroundMusic();
  isBgmPlaying_ = false;
}

void SoundManager::resumeBgm() {
  // The saved switch guards the audio call alone; the flag is set either way, so a later
  // startBgm() for the same tag returns early.
  if (PrivateUserDefault::getSound()) engine::audio().resumeBackgroundMusic();
  isBgmPlaying_ = true;
}

void SoundManager::ringPlayerSound(int playerType) {
  CommonFunction::myEffectPlayWithFile(getPlayerSoundFileName(playerType));
}

std::string SoundManager::getFileName(SceneTags tag, int playerType) {
  switch (tag) {
    case SceneTags::Select:
      return Music::kSelect;
    case SceneTags::InGame:
      return forPlayer(kInGameTunes, playerType);
    case SceneTags::Clear:
      return Music::kClear;
  }
  return {};
}

std::string SoundManager::getPlayerSoundFileName(int playerType) {
  return forPlayer(kPlayerSounds, playerType);
}
