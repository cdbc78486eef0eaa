/*
 * Turns the constant tables of AssetNames and TextKeys into the lists the generators work from.
 * Functions that return a reference build their list once, in a local static on the first call, so
 * the reference stays valid until the program ends; the others build a fresh list on each call.
 * Lists lean on one another: the text font's letters come from the localized texts, and the sounds
 * take their lengths from a table keyed by file name.
 */
#include "media/MediaCatalog.h"

#include <map>

namespace assetgen::media {

// Both ends are included, so 1 to 3 gives three names; a `last` below `first` gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + suffix);
  return names;
}

const std::vector<std::string>& characterNames() {
  static const std::vector<std::string> names(TextKeys::kRiderNames.begin(),
                                              TextKeys::kRiderNames.end());
  return names;
}

const std::vector<std::string>& characterEnglishNames() {
  static const std::vector<std::string> names(TextKeys::kRiderEnglishNames.begin(),
                                              TextKeys::kRiderEnglishNames.end());
  return names;
}

// Joins the fixed frames with the numbered ones: a title and a name plate for each character, then
// the ending frames. Moving out of `name` is fine because the loop owns the temporary list.
std::vector<std::string> frameNames() {
  std::vector<std::string> names(AssetNames::kFrames.begin(), AssetNames::kFrames.end());
  for (const char* prefix : {AssetNames::Frame::kTitlePrefix, AssetNames::Frame::kPlayerNamePrefix})
    for (auto& name : numbered(prefix, 1, AssetNames::kCharacters, AssetNames::kFrameSuffix))
      names.push_back(std::move(name));
  for (auto& name : numbered(AssetNames::Frame::kEndingFramePrefix, 1, AssetNames::kEndingFrames,
                             AssetNames::kFrameSuffix))
    names.push_back(std::move(name));
  return names;
}

// Uses the same prefixes and numbers as frameNames() and changes only the suffix, so each English
// frame has a counterpart there; the two loops must stay in step.
std::vector<std::string> englishNameFrameNames() {
  std::vector<std::string> names;
  for (const char* prefix : {AssetNames::Frame::kTitlePrefix, AssetNames::Frame::kPlayerNamePrefix})
    for (auto& name : numbered(prefix, 1, AssetNames::kCharacters, AssetNames::kEnglishFrameSuffix))
      names.push_back(std::move(name));
  return names;
}

std::vector<std::string> skyboxImages() {
  std::vector<std::string> names(AssetNames::kSkyFaces.begin(), AssetNames::kSkyFaces.end());
  names.push_back(AssetNames::kSelectSky);
  return names;
}

namespace {

// Every letter the texts of both languages hold (their printf fields filled
// with digits and the characters' names).
std::string everyTextsLetters() {
  // The digits come first so that number fields are covered even if no text holds a digit.
  // Characters repeat freely in the result, as nothing removes duplicates.
  std::string letters = "0123456789";
  for (const LocalizedText& text : localizedTexts()) letters += text.english + text.japanese;
  return letters;
}

}  // namespace

// The first call also builds localizedTexts(), which therefore must not call back into this
// function while its list is being made.
const std::vector<FontAsset>& fonts() {
  // Scores, distances and counts are numbers with "m"; the count reads "3/10".
  static const std::vector<FontAsset> assets = {
      {AssetNames::Font::kMain, "0123456789m"},        {AssetNames::Font::kMission, "0123456789m"},
      {AssetNames::Font::kSelect, "0123456789/"},      {AssetNames::Font::kResult, "0123456789m"},
      {AssetNames::Font::kResultScore, "0123456789m"}, {kTextFont, everyTextsLetters()},
  };
  return assets;
}

namespace {

// How long each sound is made, by file name.
double secondsOf(const std::string& file) {
  // Keyed by std::string, so a lookup compares the characters of the name and not the address of
  // the constant.
  static const std::map<std::string, double> seconds = {
      {AssetNames::Music::kInGame1, 24.0},
      {AssetNames::Music::kInGame2, 26.0},
      {AssetNames::Music::kInGame3, 28.0},
      {AssetNames::Music::kInGame4, 22.5},
      {AssetNames::Music::kInGame5, 30.0},
      {AssetNames::Music::kInGame6, 25.0},
      {AssetNames::Music::kInGame7, 32.0},
      {AssetNames::Music::kInGame8, 27.0},
      {AssetNames::Music::kClear, 20.0},
      {AssetNames::Music::kSelect, 32.0},
      {AssetNames::Effect::kEnter, 0.16},
      {AssetNames::Effect::kSelect, 0.22},
      {AssetNames::Effect::kWalk, 0.5},
      {AssetNames::Effect::kDie, 1.4},
      {AssetNames::Effect::kPeace, 1.0},
      {AssetNames::Effect::kBestRecord, 1.8},
      {AssetNames::Effect::kPause, 0.25},
      {AssetNames::Effect::kHorn, 0.6},
      {AssetNames::Effect::kStart, 1.6},
      // The engine loops replay every interval, so each lasts exactly one interval.
      {AssetNames::Effect::kBike, 5.027},
      {AssetNames::Effect::kTurn, 2.866},
      {AssetNames::Effect::kBicycleStart, 1.1},
      {AssetNames::Effect::kBicycleStraight, 11.99},
      {AssetNames::Effect::kBicycleTurn, 5.25},
      {AssetNames::Effect::kSiren, 2.0},
      {AssetNames::Effect::kCar, 0.6},
      {AssetNames::Effect::kFire, 2.5},
      {AssetNames::Effect::kScore, 0.7},
      {AssetNames::Effect::kPresent, 3.2},
      {AssetNames::Effect::kFanfare, 2.6},
      {AssetNames::Effect::kGang, 1.3},
      {AssetNames::Effect::kBell, 0.9},
      {AssetNames::Effect::kHero, 1.3},
      {AssetNames::Effect::kTelepathy, 1.4},
      {AssetNames::Effect::kCoin, 0.55},
      {AssetNames::Effect::kCountDown1, 0.3},
      {AssetNames::Effect::kCountDown2, 0.7},
  };
  const auto found = seconds.find(file);
  // A file without an entry gets a length of 0.0 and no message, so a new tune or effect needs a
  // line in the table above as well as its name in AssetNames.
  return found == seconds.end() ? 0.0 : found->second;
}

}  // namespace

const std::vector<SoundAsset>& sounds() {
  // The lambda runs once and fills the list in the order of the two name tables, which is what
  // puts music ahead of effects.
  static const std::vector<SoundAsset> assets = [] {
    std::vector<SoundAsset> list;
    for (const char* file : AssetNames::kMusicFiles)
      list.push_back({file, SoundKind::Music, secondsOf(file)});
    for (const char* file : AssetNames::kEffectFiles)
      list.push_back({file, SoundKind::Effect, secondsOf(file)});
    return list;
  }();
  return assets;
}

std::vector<std::string> stringsFiles() {
  std::vector<std::string> files;
  // English comes first, then Japanese.
  for (const char* folder : {AssetNames::kEnglishFolder, AssetNames::kJapaneseFolder})
    files.push_back(std::string(folder) + "/" + AssetNames::kStringsFile);
  return files;
}

// Holds the table's texts first, then one entry per character, so the names reach the strings
// files' keys and the text font's letters by the same route.
const std::vector<LocalizedText>& localizedTexts() {
  static const std::vector<LocalizedText> texts = [] {
    std::vector<LocalizedText> list;
    for (const TextKeys::Text& text : TextKeys::kAll)
      list.push_back({text.key, text.english, text.japanese});
    // The arrays count from 0 but the keys from 1: i = 0 pairs playerName(1) with the first
    // English and Japanese names. Both name arrays need at least kCharacters entries.
    for (int i = 0; i < AssetNames::kCharacters; ++i)
      list.push_back(
          {TextKeys::playerName(i + 1), TextKeys::kRiderEnglishNames[i], TextKeys::kRiderNames[i]});
    return list;
  }();
  return texts;
}

}  // namespace assetgen::media
