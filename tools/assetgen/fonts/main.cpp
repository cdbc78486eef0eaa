// Makes the bitmap fonts of the screens.
//   font_assets <asset dir>

#include <cstdio>
#include <string>

#include "Assets/AssetNames.h"
#include "common/Files.h"
#include "fonts/BitmapFont.h"
#include "media/MediaCatalog.h"
#include "media/Output.h"
#include "media/Text.h"

namespace {

using assetgen::fonts::FontStyle;

// Sizes are pixels at two pixels per design unit.
FontStyle styleFor(const std::string& file) {
  if (file == AssetNames::Font::kMain)
    return {56, {255, 255, 255, 255}, {200, 236, 255, 255}, {38, 48, 92, 255}, 5, 3};
  if (file == AssetNames::Font::kMission)
    return {36, {255, 248, 170, 255}, {255, 178, 40, 255}, {38, 48, 92, 255}, 4, 2};
  if (file == AssetNames::Font::kSelect)
    return {36, {255, 255, 255, 255}, {210, 240, 255, 255}, {38, 48, 92, 255}, 4, 2};
  if (file == assetgen::media::kTextFont)
    return {26, {255, 255, 255, 255}, {230, 240, 255, 255}, {38, 48, 92, 255}, 3, 2};
  if (file == AssetNames::Font::kResultScore)
    return {64, {255, 255, 255, 255}, {255, 244, 200, 255}, {38, 48, 92, 255}, 6, 3};
  return {32, {255, 255, 255, 255}, {225, 240, 255, 255}, {38, 48, 92, 255}, 4, 2};
}

// Every printable ASCII character, so any number, unit or word can be shown.
std::u32string printableAscii() {
  std::u32string characters;
  // The end is exclusive: 0x7E is the last code, which makes 95 characters, the space included.
  for (char32_t code = 0x20; code < 0x7F; ++code) characters.push_back(code);
  return characters;
}

// What is not ASCII in `text`, each once, in the order met.
std::u32string beyondAscii(const std::string& text) {
  std::u32string characters;
  for (char32_t code : assetgen::media::decodeUtf8(text))
    if (code >= 0x7F && characters.find(code) == std::u32string::npos) characters.push_back(code);
  return characters;
}

// A font whose screens show words beyond ASCII (Japanese, arrows) is drawn
// from the Japanese face, which has them all; the others keep the bold Latin one.
bool makeFont(const std::string& folder, const assetgen::media::FontAsset& asset) {
  const std::string& file = asset.file;
  const std::string page = file.substr(0, file.size() - 4) + ".png";
  const std::u32string extra = beyondAscii(asset.requiredText);
  const bool japanese = !extra.empty();
  const auto font = assetgen::fonts::buildFont(
      japanese ? assetgen::media::japaneseFace() : assetgen::media::latinFace(),
      japanese ? "IPA P Gothic" : "DejaVu Sans Bold", printableAscii() + extra, styleFor(file),
      page);
  return font && assetgen::writeTexture(font->page, folder + page) &&
         assetgen::writeFile(folder + file, font->description, "font_assets");
}

}  // namespace

int main(int argc, char** argv) {
  const auto folder =
      assetgen::media::outputFolder(argc, argv, "font_assets", assetgen::media::kFontsFolder);
  if (!folder || !assetgen::media::facesAvailable()) return 2;
  for (const auto& asset : assetgen::media::fonts())
    if (!makeFont(*folder, asset)) return 1;
  std::printf("fonts: %zu bitmap fonts\n", assetgen::media::fonts().size());
  return 0;
}
