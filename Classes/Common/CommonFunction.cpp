/*
 * Helpers the screens share: random numbers, frame animations, layout rates, text formatting and
 * the game's texts in the device's language. The layout and language helpers ask the engine again
 * at each call, so a resized window or a changed language shows at the next one. Only the parsed
 * strings tables are kept, one for each language. A text lookup first points the search paths at
 * the language's folder, then reads that language's table, and gives the caller's fallback when
 * the file or the key is absent.
 */
#include "Common/CommonFunction.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/FormatInt.h"
#include "Common/LayoutMetrics.h"
#include "Common/LocalizedStrings.h"
#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

LayoutMetrics currentLayout() {
  return LayoutMetrics(engine::Director::getInstance().getWinSize(),
                       LayoutMetrics::referenceFor(engine::getTargetPlatform()));
}

// A name the cache does not have is left out, so an animation can hold fewer frames than were
// asked for, or none.
void addFrame(const std::string& name, FrameAnimation& animation) {
  if (auto frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
    animation.frames.push_back(std::move(frame));
}

}  // namespace

// Adds randomModulo() of the span to `low`; an empty or reversed range gives `low`, which also
// keeps the span from being 0.
int CommonFunction::getRandomInt(int low, int high) {
  if (low >= high) return low;
  // Unsigned throughout: the span of the widest range does not fit in an int.
  const auto span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
  // The sum may wrap round and still come out right: for -5 to 5 the span is 10, and an offset of
  // 7 on 4294967291 (-5 unsigned) wraps to 2.
  return static_cast<int>(static_cast<std::uint32_t>(low) + engine::randomModulo(span));
}

int CommonFunction::getAngleRandomly(int centre, int range) {
  return getRandomInt(centre - range, centre + range);
}

// Both ends are included and the numbers may run down: from 3 to 1 gives frames 3, 2, 1.
FrameAnimation CommonFunction::createAnimation(const char* format, int from, int to, float delay) {
  FrameAnimation animation{.frames = {}, .delayPerFrame = delay};
  const int direction = to >= from ? 1 : -1;
  for (int i = from;; i += direction) {
    addFrame(formatInt(format, i), animation);
    // Tested before the step, so from == to gives one frame and `i` never moves past `to`, even at
    // the limits of int.
    if (i == to) break;
  }
  return animation;
}

FrameAnimation CommonFunction::createAnimation(const std::vector<std::string>& names, float delay) {
  FrameAnimation animation{.frames = {}, .delayPerFrame = delay};
  for (const std::string& name : names) addFrame(name, animation);
  return animation;
}

namespace {

// Null when no frame was found, so callers of createAnimate() must check before they run the
// result.
engine::RefPtr<engine::Animate> playOnce(FrameAnimation animation) {
  if (animation.frames.empty()) return nullptr;
  return engine::Animate::create(std::move(animation.frames), animation.delayPerFrame,
                                 /*restoreOriginalFrame=*/false);
}

}  // namespace

engine::RefPtr<engine::Animate> CommonFunction::createAnimate(const char* format, int from, int to,
                                                              float delay) {
  return playOnce(createAnimation(format, from, to, delay));
}

engine::RefPtr<engine::Animate> CommonFunction::createAnimate(const std::vector<std::string>& names,
                                                              float delay) {
  return playOnce(createAnimation(names, delay));
}

bool CommonFunction::isOrientationPortrait() {
  return currentLayout().isOrientationPortrait();
}
float CommonFunction::getScaleRate() {
  return currentLayout().getScaleRate();
}
float CommonFunction::getAdjustRate() {
  return currentLayout().getAdjustRate();
}
float CommonFunction::getScaleRateFill() {
  return currentLayout().getScaleRateFill();
}
float CommonFunction::getAdjustRateFill() {
  return currentLayout().getAdjustRateFill();
}
float CommonFunction::getValueOnScale(float value) {
  return currentLayout().getValueOnScale(value);
}
float CommonFunction::getAdHeight() {
  return currentLayout().getAdHeight();
}

// Each axis is scaled by itself and never below 1, so the node's proportions may change: a 480 by
// 320 node in a 720 by 300 window gets 1.5 across and 1 up. A side of zero length keeps 1 and is
// not divided by.
void CommonFunction::coverWindow(engine::Node& node) {
  const engine::Size win = engine::Director::getInstance().getWinSize();
  const engine::Size size = node.getContentSize();
  node.setScaleX(size.width > 0 ? std::max(1.0f, win.width / size.width) : 1.0f);
  node.setScaleY(size.height > 0 ? std::max(1.0f, win.height / size.height) : 1.0f);
}

// Seconds and hundredths, both cut off and not rounded. The seconds do not carry into minutes:
// 75.25 gives "75:25".
std::string CommonFunction::getFormatTimeString(float seconds) {
  const int whole = static_cast<int>(seconds);
  const int hundredths = static_cast<int>(seconds * 100) % 100;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole, hundredths);
  return text;
}

std::string CommonFunction::getRectString(const engine::Rect& rect) {
  // Room for the widest floats: %f writes at most 47 characters for one, so four with their
  // punctuation stay under 200.
  char text[256];
  std::snprintf(text, sizeof text, "(%f,%f,%f,%f)", static_cast<double>(rect.origin.x),
                static_cast<double>(rect.origin.y), static_cast<double>(rect.size.width),
                static_cast<double>(rect.size.height));
  return text;
}

namespace {

// One table a language, each kept for the process once read.
std::map<std::string, LocalizedTable, std::less<>>& localizedTables() {
  // Entries are added and not removed, and a map's entries stay where they are as it grows, so the
  // views getLocalizedString() returns into a table stay good after other languages load.
  static std::map<std::string, LocalizedTable, std::less<>> tables;
  return tables;
}

// The language's folder on the search paths, and the other's off them, so
// "Localizable.strings" is the language's own.
void useLanguageFolder(std::string_view language) {
  auto& files = engine::FileUtils::getInstance();
  const std::string entry = std::string(LocalizedStrings::folderForLanguage(language)) + "/";
  const auto isOther = [&entry](const std::string& path) {
    return path.ends_with(".lproj/") && path != entry;
  };
  const std::vector<std::string>& present = files.getSearchPaths();
  const bool hasEntry = std::find(present.begin(), present.end(), entry) != present.end();
  // The usual case, as this runs at every lookup: the paths are right already and are left alone.
  if (hasEntry && std::none_of(present.begin(), present.end(), isOther)) return;
  // Works on a copy, because `present` refers to the list that setSearchPaths() replaces. Going
  // from Japanese to English takes "ja.lproj/" out and puts "en.lproj/" at the end; the other
  // paths keep their order.
  std::vector<std::string> paths = present;
  std::erase_if(paths, isOther);
  if (!hasEntry) paths.push_back(entry);
  files.setSearchPaths(std::move(paths));
}

}  // namespace

std::string_view CommonFunction::getGameLanguage() {
  return engine::getDeviceLanguage() == "ja" ? "ja" : "en";
}

std::string_view CommonFunction::getLocalizedString(std::string_view key,
                                                    std::string_view fallback) {
  const std::string_view language = getGameLanguage();
  auto& tables = localizedTables();
  // Has to come before the read below: both languages' files have the same name, and the search
  // paths alone decide which one is found.
  useLanguageFolder(language);
  auto loaded = tables.find(language);
  if (loaded == tables.end()) {
    // A missing file is tried again on the next call.
    const auto contents =
        engine::FileUtils::getInstance().getStringFromFile(AssetNames::kStringsFile);
    if (!contents) return fallback;
    loaded = tables.emplace(std::string(language), LocalizedStrings::parse(*contents)).first;
  }
  const LocalizedTable& table = loaded->second;
  const auto found = table.find(key);
  // The fallback is returned as the view it came in as, so the caller's text must outlive the
  // result.
  return found == table.end() ? fallback : std::string_view(found->second);
}

std::string CommonFunction::fillText(std::string_view pattern,
                                     std::initializer_list<std::string_view> fields) {
  std::string text;
  text.reserve(pattern.size() + 32);
  auto next = fields.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const char after = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // Any other use of % is plain text, a lone one at the pattern's end included.
    if (c != '%' || (after != 'd' && after != 's' && after != '%')) {
      text += c;
      continue;
    }
    ++i;
    if (after == '%') {
      text += '%';
    } else if (next != fields.end()) {
      text += *next++;
    }
  }
  return text;
}

std::string_view CommonFunction::getLocalizedString(const TextKeys::Text& text) {
  return getLocalizedString(text.key, text.english);
}

// The title goes in twice, as the name and as the tag, so each pattern must have its subject
// first: a translation cannot reorder the fields.
std::string CommonFunction::getShareText(const TextKeys::Text& pattern, std::string_view subject) {
  const std::string_view title = getLocalizedString(TextKeys::kAppTitle);
  return fillText(getLocalizedString(pattern), {subject, title, title});
}

// `base` comes without its ending: "main_title_3" becomes "main_title_3.png" in Japanese and
// "main_title_3_en.png" in English.
std::string CommonFunction::getLocalizedFrameName(std::string_view base) {
  return std::string(base) +
         (getGameLanguage() == "ja" ? AssetNames::kFrameSuffix : AssetNames::kEnglishFrameSuffix);
}
