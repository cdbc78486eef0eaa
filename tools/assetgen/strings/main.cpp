// Makes the strings files the game reads by device language:
// <asset dir>/en.lproj/Localizable.strings and <asset dir>/ja.lproj/Localizable.strings.
//   strings_assets <asset dir>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "media/MediaCatalog.h"
#include "media/Output.h"

namespace {

struct Entry {
  std::string key;
  std::string english;
  std::string japanese;
};

// The game's texts by key. The share texts keep their printf fields: a distance
// in km (%d) or a character name (%s), then the title and the hashtag (%s, %s).
std::vector<Entry> entries() {
  static const char* kEnglishNames[10] = {
      "Motorcycle Officer", "Pizza Rider", "Postman", "Gang Rider", "Police Girl",
      "Noodle Rider",       "Mum",         "Hero",    "Papper",     "Old Man"};
  std::vector<Entry> list = {
      {"app_title", "Tarmaquest", "タルマクエスト"},
      {"share_score", "I drove %dkm!! Android game: %s #%s",
       "%dkm走破！！ Android アプリゲーム「%s」 #%s"},
      {"share_reward", "I got %s!! Android game: %s #%s",
       "%sゲット！！ Android アプリゲーム「%s」 #%s"},
      {"unlock_distance", "Reach %dm to unlock", "%dm 走ると解放"},
      {"best_score", "Best", "ベスト"},
      {"continue_video", "Watch a video to continue", "動画を見てコンティニュー"},
      {"new_character", "New rider unlocked!", "新しいキャラクターを解放！"},
  };
  const auto& japaneseNames = assetgen::media::characterNames();
  for (int i = 0; i < 10; ++i)
    list.push_back({"player_name_" + std::to_string(i + 1), kEnglishNames[i], japaneseNames[i]});
  return list;
}

bool writeStrings(const std::string& path, bool japanese) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::string text = "/* Tarmaquest texts, one \"key\" and its text a line. */\n";
  for (const Entry& entry : entries())
    text += '"' + entry.key + "\" = \"" + (japanese ? entry.japanese : entry.english) + "\";\n";
  return assetgen::writeFile(path, text, "strings_assets");
}

}  // namespace

int main(int argc, char** argv) {
  const auto root = assetgen::media::outputFolder(argc, argv, "strings_assets", ".");
  if (!root) return 2;
  const auto files = assetgen::media::stringsFiles();
  if (!writeStrings(*root + files[0], false) || !writeStrings(*root + files[1], true)) return 1;
  std::printf("strings: %zu strings files\n", files.size());
  return 0;
}
