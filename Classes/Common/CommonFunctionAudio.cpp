// The audio half of the toolbox: every play asks the saved sound switch first.
#include "Common/CommonFunction.h"
#include "Common/PrivateUserDefault.h"

// The switch is read at each start and not while a sound plays. Turning it off does not silence
// what is already running; the stop functions do not ask the switch, so they still work then.
engine::EffectId CommonFunction::myEffectPlayWithFile(const std::string& path, bool loop) {
  if (!PrivateUserDefault::getSound()) return 0;
  return engine::audio().playEffect(path, {.loop = loop, .pitch = 1.0f, .pan = 0.0f, .gain = 1.0f});
}

void CommonFunction::myBackgroundMusicPlayWithFile(const std::string& path, bool loop) {
  if (PrivateUserDefault::getSound()) engine::audio().playBackgroundMusic(path, loop);
}

void CommonFunction::stopBackPlayMusic() {
  engine::audio().stopBackgroundMusic();
}

void CommonFunction::stopAllMyEffects() {
  engine::audio().stopAllEffects();
}

void CommonFunction::stopEffect(engine::EffectId id) {
  engine::audio().stopEffect(id);
}
