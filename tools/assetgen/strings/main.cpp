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

// Answers with writeFile's result alone. The error code is passed so that create_directories
// reports a failure there instead of throwing, and it is not looked at afterwards.
bool writeStrings(const std::string& path, bool japanese) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::string text =
      std::string("/* ") + AssetNames::kTitle + " texts, one \"key\" and its text a line. */\n";
  for (const auto& entry : assetgen::media::localizedTexts())
    text += '"' + entry.key + "\" = \"" + (japanese ? entry.japanese : entry.english) + "\";\n";
  return assetgen::writeFile(path, text, "strings_assets");
}

}  // namespace

int main(int argc, char** argv) {
  const auto root = assetgen::media::outputFolder(argc, argv, "strings_assets", ".");
  if (!root) return 2;
  const auto files = assetgen::media::stringsFiles();
  // The order of stringsFiles matters: entry 0 gets the English texts, entry 1 the Japanese. When
  // the first write fails the second is not tried, and the exit code is 1; a missing output folder
  // gives 2 above.
  if (!writeStrings(*root + files[0], false) || !writeStrings(*root + files[1], true)) return 1;
  std::printf("strings: %zu strings files\n", files.size());
  return 0;
}
