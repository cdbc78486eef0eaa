#pragma once
// Every picture, font, sound and strings file the generators make (models and
// their textures are made elsewhere), by the names the game asks for. The
// generators make exactly these; the asset tests check them back.

#include <string>
#include <vector>

#include "Assets/AssetNames.h"
#include "Assets/DesignSize.h"
#include "Assets/TextKeys.h"

namespace assetgen::media {

// Folders under the asset root. The game adds "fonts", "images", "sounds" and
// "models" as search paths, and "en.lproj" or "ja.lproj" by device language, so
// the strings files live in <root>/en.lproj and <root>/ja.lproj.
using AssetNames::kFontsFolder;
using AssetNames::kImagesFolder;
using AssetNames::kSoundsFolder;

// Atlas pictures hold the game's pixels per design unit (its content scale
// factor); frame sizes in the atlas are pixels.
inline constexpr int kPixelsPerUnit = DesignSize::kPixelsPerUnit;

using AssetNames::kAtlasFile;
using AssetNames::kAtlasTexture;
using AssetNames::kEnglishNamesAtlasFile;
using AssetNames::kEnglishNamesAtlasTexture;
using AssetNames::kWindowIcon;
using AssetNames::kWindowIconFrame;

// prefix + n + suffix for n = first..last ("main_title_1.png" ...).
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix);

// The ten characters' display names, character n at index n - 1, in
// Japanese and in English.
const std::vector<std::string>& characterNames();
const std::vector<std::string>& characterEnglishNames();

// Sprite frames of the atlas, in no particular order.
std::vector<std::string> frameNames();
// Sprite frames of the English names' atlas: "main_title_1_en.png" ...
std::vector<std::string> englishNameFrameNames();

// The six faces of the driving screen's sky, then the select screen's one face.
std::vector<std::string> skyboxImages();

struct FontAsset {
  std::string file;          // "main_font.fnt"
  std::string requiredText;  // every character its screens draw with it
};
const std::vector<FontAsset>& fonts();

enum class SoundKind { Music, Effect };

struct SoundAsset {
  std::string file;
  SoundKind kind;
  double seconds;  // the length of the sound as made
};
// Every tune and effect the game preloads, music first, in its order.
const std::vector<SoundAsset>& sounds();

// "en.lproj/Localizable.strings" and its Japanese twin.
std::vector<std::string> stringsFiles();

// The game's texts by key, in both languages. The share texts keep their
// printf fields: a distance in metres (%d) or a character name (%s), then the
// title and the hashtag (%s, %s).
struct LocalizedText {
  std::string key;
  std::string english;
  std::string japanese;
};
const std::vector<LocalizedText>& localizedTexts();

// The font of the screens' words, in either language.
inline constexpr const char* kTextFont = AssetNames::Font::kText;

}  // namespace assetgen::media
