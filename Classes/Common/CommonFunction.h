#pragma once
// The game's toolbox: sound plays gated by the saved sound switch, a bounded
// random integer, layout metrics against a reference screen, and small texts.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Assets/TextKeys.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Animate.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Node.h"

// Frames shown one after another, each for `delayPerFrame` seconds.
struct FrameAnimation {
  std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
  float delayPerFrame = 0;
};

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
  // centre - range .. centre + range - 1 degrees, drawn with getRandomInt.
  static int getAngleRandomly(int centre, int range);

  // Frames of the sprite-frame cache named by `format` filled with `from` .. `to`
  // (counting down when `to` < `from`), or by `names` in order. A frame the cache
  // does not have is left out (the cache logs it).
  static FrameAnimation createAnimation(const char* format, int from, int to, float delay);
  static FrameAnimation createAnimation(const std::vector<std::string>& names, float delay);
  // The action that plays the animation once and leaves the sprite on its last
  // frame; empty when no frame was found.
  static engine::RefPtr<engine::Animate> createAnimate(const char* format, int from, int to,
                                                       float delay);
  static engine::RefPtr<engine::Animate> createAnimate(const std::vector<std::string>& names,
                                                       float delay);

  // The director's window against the reference screen of the platform; see
  // LayoutMetrics.
  static bool isOrientationPortrait();
  static float getScaleRate();
  static float getAdjustRate();
  static float getScaleRateFill();
  static float getAdjustRateFill();
  static float getValueOnScale(float value);
  static float getAdHeight();

  // Scales `node`, placed at the window's bottom left, so that its content
  // covers the whole window however wide it is (a full-screen picture made
  // for phones would leave a strip uncovered); a window it covers already
  // leaves it at its own size.
  static void coverWindow(engine::Node& node);

  // "ss:hh": whole seconds (not split into minutes) and hundredths, both truncated.
  static std::string getFormatTimeString(float seconds);
  static std::string getRectString(const engine::Rect& rect);

  // The game's language: "ja" where the device's is Japanese, "en" anywhere else.
  static std::string_view getGameLanguage();
  // The text of `key` in the game language's "Localizable.strings", or
  // `fallback` when the key or the file is missing. Each language's file is
  // read once; the text answered stays valid for the whole process.
  static std::string_view getLocalizedString(std::string_view key, std::string_view fallback);
  // One of the game's own texts, its English one when the file lacks it.
  static std::string_view getLocalizedString(const TextKeys::Text& text);
  // `pattern` with each "%d" or "%s" replaced by the next of `fields` ("%%" is
  // one "%"; a field beyond them is left out): texts read from files are never
  // handed to printf.
  static std::string fillText(std::string_view pattern,
                              std::initializer_list<std::string_view> fields);
  // A share text: `pattern` filled with `subject` (the score, the rider) and
  // the game's title, as its name and as its tag.
  static std::string getShareText(const TextKeys::Text& pattern, std::string_view subject);
  // The atlas frame of a picture with words in it: "<base>.png" in Japanese,
  // "<base>_en.png" in English.
  static std::string getLocalizedFrameName(std::string_view base);
};
