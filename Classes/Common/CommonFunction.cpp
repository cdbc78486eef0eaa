#include "Common/CommonFunction.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Common/LayoutMetrics.h"
#include "Common/LocalizedStrings.h"
#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/resources/FileUtils.h"

namespace {

// The window the game is laid out for, while no director answers for it.
engine::Size designResolution() {
  return {480, 320};
}

CommonFunction::WinSizeQuery winSizeQuery = designResolution;

LayoutMetrics currentLayout() {
  return LayoutMetrics(winSizeQuery(), LayoutMetrics::referenceFor(engine::getTargetPlatform()));
}

}  // namespace

int CommonFunction::getRandomInt(int low, int high) {
  if (low >= high) return low;
  // Unsigned throughout: the span of the widest range does not fit in an int.
  const auto span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
  return static_cast<int>(static_cast<std::uint32_t>(low) + engine::randomModulo(span));
}

CommonFunction::WinSizeQuery CommonFunction::setWinSizeQuery(WinSizeQuery query) {
  const WinSizeQuery previous = winSizeQuery;
  winSizeQuery = query ? query : designResolution;
  return previous;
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

std::string CommonFunction::getFormatTimeString(float seconds) {
  const int whole = static_cast<int>(seconds);
  const int hundredths = static_cast<int>(seconds * 100) % 100;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole, hundredths);
  return text;
}

std::string CommonFunction::getRectString(const engine::Rect& rect) {
  char text[256];
  std::snprintf(text, sizeof text, "(%f,%f,%f,%f)", static_cast<double>(rect.origin.x),
                static_cast<double>(rect.origin.y), static_cast<double>(rect.size.width),
                static_cast<double>(rect.size.height));
  return text;
}

namespace {

LocalizedTable& localizedTable() {
  static LocalizedTable table;
  return table;
}

void addLanguageSearchPath() {
  const std::string_view folder = LocalizedStrings::folderForLanguage(engine::getDeviceLanguage());
  if (folder.empty()) return;
  auto& files = engine::FileUtils::getInstance();
  const std::string entry = std::string(folder) + "/";
  const auto& paths = files.getSearchPaths();
  // A missing file is tried again on the next call; the folder is added once.
  if (std::find(paths.begin(), paths.end(), entry) == paths.end()) files.addSearchPath(entry);
}

}  // namespace

std::string_view CommonFunction::getLocalizedString(std::string_view key,
                                                    std::string_view fallback) {
  LocalizedTable& table = localizedTable();
  if (table.empty()) {
    addLanguageSearchPath();
    const auto contents = engine::FileUtils::getInstance().getStringFromFile("Localizable.strings");
    if (!contents) return fallback;
    table = LocalizedStrings::parse(*contents);
  }
  const auto found = table.find(key);
  return found == table.end() ? fallback : std::string_view(found->second);
}
