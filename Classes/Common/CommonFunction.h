#pragma once
// The game's toolbox: sound plays gated by the saved sound switch, a bounded
// random integer, layout metrics against a reference screen, and small texts.

#include <string>
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/math/Geometry.h"

class CommonFunction {
 public:
  CommonFunction() = delete;

  // With the sound switch off nothing starts and the id is 0. Effects play once
  // unless looped, at pitch 1, pan 0 and gain 1.
  static engine::EffectId myEffectPlayWithFile(const std::string& path, bool loop = false);
  static void myBackgroundMusicPlayWithFile(const std::string& path, bool loop = false);
  // Stops the music and keeps its data loaded for the next play.
  static void stopBackPlayMusic();
  static void stopAllMyEffects();
  static void stopEffect(engine::EffectId id);

  // low .. high - 1, drawn as r mod (high - low); `low` itself, without a draw,
  // when the range is empty.
  static int getRandomInt(int low, int high);

  // The window against the reference screen of the platform; see LayoutMetrics.
  static bool isOrientationPortrait();
  static float getScaleRate();
  static float getAdjustRate();
  static float getScaleRateFill();
  static float getAdjustRateFill();
  static float getValueOnScale(float value);
  static float getAdHeight();

  // Where the layout metrics read the window size (design units) from; start-up
  // points it at the director. Until then the window is the design resolution.
  using WinSizeQuery = engine::Size (*)();
  static WinSizeQuery setWinSizeQuery(WinSizeQuery query);

  // "ss:hh": whole seconds (not split into minutes) and hundredths, both truncated.
  static std::string getFormatTimeString(float seconds);
  static std::string getRectString(const engine::Rect& rect);

  // The text of `key` in the device language's "Localizable.strings", or
  // `fallback` when the key or the file is missing. The text answered stays
  // valid for the whole process.
  static std::string_view getLocalizedString(std::string_view key, std::string_view fallback);
};
