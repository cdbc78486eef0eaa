#pragma once
// Every picture, font, sound and strings file the generators make (models and
// their textures are made elsewhere), by the names the game asks for. The
// generators make exactly these; the asset tests check them back.

#include <string>
#include <vector>

namespace assetgen::media {

// Folders under the asset root. The game adds "fonts", "images", "sounds" and
// "models" as search paths, and "en.lproj" or "ja.lproj" by device language, so
// the strings files live in <root>/en.lproj and <root>/ja.lproj.
inline constexpr const char* kFontsFolder = "fonts";
inline constexpr const char* kImagesFolder = "images";
inline constexpr const char* kSoundsFolder = "sounds";

// Atlas pictures hold two pixels per design unit (the game runs with a content
// scale factor of 2); frame sizes in the atlas are pixels.
inline constexpr int kPixelsPerUnit = 2;

inline constexpr const char* kAtlasFile = "main_gameimage.plist";
inline constexpr const char* kAtlasTexture = "main_gameimage.png";
// The riders' names in English (the title pictures and the name plates), an
// atlas of their own that only an English game loads.
inline constexpr const char* kEnglishNamesAtlasFile = "names_en.plist";
inline constexpr const char* kEnglishNamesAtlasTexture = "names_en.png";
// The desktop window's icon: the atlas's car button as a file of its own, so
// the window gets it without the atlas being decoded for it.
inline constexpr const char* kWindowIcon = "window_icon.png";
inline constexpr const char* kWindowIconFrame = "main_btn_kart.png";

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
// Music in preload order, then the effects in preload order.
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
inline constexpr const char* kTextFont = "text_font.fnt";

}  // namespace assetgen::media
