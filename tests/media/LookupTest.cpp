/*
 * Checks that asset names resolve through the file utility's search paths, and that the English
 * and Japanese string tables agree. The fixture rebuilds the shared search path list from the
 * game's folders under the asset root. One test then looks up the catalog's names by bare file
 * name, and the other adds a language folder, parses the strings file found and compares the two
 * tables.
 */
#include <gtest/gtest.h>

#include "Assets/AssetNames.h"
#include "MediaTestSupport.h"
#include "engine/resources/FileUtils.h"
#include "media/MediaCatalog.h"

namespace {

using namespace mediatest;
namespace media = assetgen::media;

// The game's search paths under the asset root, as start-up adds them.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = files().getSearchPaths();
    files().setSearchPaths({});
    for (const char* folder : AssetNames::kSearchPaths) files().addSearchPath(assetPath(folder));
  }
  void TearDown() override { files().setSearchPaths(saved_); }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

 private:
  std::vector<std::string> saved_;
};

TEST_F(Lookup, EveryPictureFontAndSoundResolvesThroughTheSearchPaths) {
  std::vector<std::string> names = media::skyboxImages();
  names.push_back(media::kAtlasFile);
  names.push_back(media::kAtlasTexture);
  names.push_back(media::kEnglishNamesAtlasFile);
  names.push_back(media::kEnglishNamesAtlasTexture);
  names.push_back(media::kWindowIcon);
  for (const auto& font : media::fonts()) names.push_back(font.file);
  for (const auto& sound : media::sounds()) names.push_back(sound.file);
  for (const std::string& name : names) EXPECT_TRUE(files().isFileExist(name)) << name;
}

// A language folder added after the others finds that language's texts, with
// the same keys in both and the characters' display names in Japanese.
TEST_F(Lookup, StringsFilesGiveTheSameKeysInBothLanguages) {
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const char* language : {AssetNames::kEnglishFolder, AssetNames::kJapaneseFolder}) {
    // Starts the list afresh on each pass, so the folder added for English is gone before Japanese
    // is looked up; otherwise both passes could read the same file.
    SetUp();
    files().addSearchPath(assetPath(language));
    const auto text = files().getStringFromFile(AssetNames::kStringsFile);
    ASSERT_TRUE(text) << language;
    tables[language] = parseStrings(*text);
  }
  const auto& english = tables[AssetNames::kEnglishFolder];
  const auto& japanese = tables[AssetNames::kJapaneseFolder];
  // Two empty tables would pass the comparisons below without checking a key.
  ASSERT_FALSE(english.empty());
  // Equal sizes, with each English key found in Japanese, leave no room for an extra Japanese key.
  ASSERT_EQ(english.size(), japanese.size());
  for (const auto& [key, text] : english) {
    EXPECT_FALSE(text.empty()) << key;
    ASSERT_EQ(japanese.count(key), 1u) << key;
    EXPECT_FALSE(japanese.at(key).empty()) << key;
  }
  // Keys count from 1 and the catalog from 0, so player_name_10 is compared with entry 9.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(japanese.at("player_name_" + std::to_string(n)), media::characterNames()[n - 1]);
  EXPECT_EQ(japanese.at("app_title"), AssetNames::kTitleJapanese);
}

}  // namespace
