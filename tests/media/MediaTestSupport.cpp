/*
 * Gives the media tests their access to the generated assets: paths under a folder fixed at
 * compile time, raw bytes, decoded sound and parsed texts. A file that cannot be read or decoded
 * comes back as an empty optional, so the calling test decides how to report it. The search path
 * helper changes the shared FileUtils instance, and its effect lasts beyond the call.
 */
#include "MediaTestSupport.h"

#include <mpg123.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/resources/FileUtils.h"

namespace mediatest {

std::string assetDir() {
  return MEDIA_ASSET_DIR;
}
std::string assetPath(const std::string& relative) {
  return assetDir() + "/" + relative;
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

void useGameSearchPaths() {
  auto& files = engine::FileUtils::getInstance();
  files.setSearchPaths({});
  for (const char* folder : {"fonts", "images", "sounds", "models"})
    files.addSearchPath(assetPath(folder));
}

namespace {

// The two ends have their own character sets because a value ends in a semicolon that does not
// belong to the front: a space followed by "Retry"; gives Retry. Text made up only of front
// characters gives an empty string.
std::string trimmed(std::string text, const std::string& front, const std::string& back) {
  const auto start = text.find_first_not_of(front);
  if (start == std::string::npos) return {};
  text = text.substr(start);
  const auto end = text.find_last_not_of(back);
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

std::optional<DecodedSound> decodeMp3(const std::string& path) {
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) return std::nullopt;
  DecodedSound sound;
  // Gapless decoding removes the encoder's delay and padding, which the length checks need to
  // match the frames that were made.
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  // Clears the default output formats so that the next call leaves 44100 Hz float as the only
  // choice, which is what the float buffer below expects.
  mpg123_format_none(handle);
  mpg123_format(handle, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  bool ok = mpg123_open(handle, path.c_str()) == MPG123_OK;
  int encoding = 0;
  ok = ok && mpg123_getformat(handle, &sound.rate, &sound.channels, &encoding) == MPG123_OK;
  float buffer[8192];
  while (ok) {
    std::size_t done = 0;
    const int status = mpg123_read(handle, buffer, sizeof buffer, &done);
    // done counts bytes, hence the division. The samples are kept before the status is looked at,
    // because a read that does not return MPG123_OK may still have delivered some.
    sound.samples.insert(sound.samples.end(), buffer, buffer + done / sizeof(float));
    if (status == MPG123_DONE) break;
    ok = status == MPG123_OK || status == MPG123_NEW_FORMAT;
  }
  mpg123_close(handle);
  mpg123_delete(handle);
  if (!ok) return std::nullopt;
  return sound;
}

std::map<std::string, std::string> parseStrings(const std::string& text) {
  std::map<std::string, std::string> table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    // In "a" = "b"; the equals sign is at index 4, so the first 3 characters, "a" with its quotes,
    // are kept and trimmed to a. With the sign at index 0 the key is empty, as subtracting 1 would
    // wrap round.
    const std::string key = trimmed(line.substr(0, equals == 0 ? 0 : equals - 1), " \"", " \"");
    const std::string value = trimmed(line.substr(equals + 1), " \"", " \";");
    table.emplace(key, value);
  }
  return table;
}

}  // namespace mediatest
