#include "MediaTestSupport.h"

#include <mpg123.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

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

std::optional<std::string> readText(const std::string& path) {
  const auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<Picture> loadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Picture picture{w, h,
                  std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(data);
  return picture;
}

namespace {

// A property-list value: text for strings, numbers and booleans, entries for dicts.
struct Node {
  std::string tag;  // "dict", "string", "integer", "real", "true", "false", "array"
  std::string text;
  std::vector<std::pair<std::string, Node>> entries;
  const Node* find(const std::string& key) const {
    for (const auto& [name, node] : entries)
      if (name == key) return &node;
    return nullptr;
  }
};

class PlistReader {
 public:
  explicit PlistReader(const std::string& text) : text_(text) {}

  std::optional<Node> document() {
    const auto start = text_.find("<plist");
    if (start == std::string::npos) return std::nullopt;
    pos_ = text_.find('>', start) + 1;
    return value();
  }

 private:
  // The next tag's name ("dict", "/dict", "true/" ...), skipping text between tags.
  std::string tag() {
    const auto open = text_.find('<', pos_);
    const auto close = text_.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    pos_ = close + 1;
    return text_.substr(open + 1, close - open - 1);
  }
  std::string textUntil(const std::string& closing) {
    const auto end = text_.find(closing, pos_);
    std::string text = text_.substr(pos_, end - pos_);
    pos_ = end + closing.size();
    return text;
  }
  std::optional<Node> value() { return valueOf(tag()); }
  std::optional<Node> valueOf(const std::string& name) {
    if (name == "true/" || name == "false/") return Node{name.substr(0, name.size() - 1), {}, {}};
    if (name == "string" || name == "integer" || name == "real")
      return Node{name, textUntil("</" + name + ">"), {}};
    if (name != "dict") return std::nullopt;
    Node dict{"dict", {}, {}};
    for (std::string next = tag(); next != "/dict"; next = tag()) {
      if (next != "key") return std::nullopt;
      std::string key = textUntil("</key>");
      auto entry = value();
      if (!entry) return std::nullopt;
      dict.entries.emplace_back(std::move(key), std::move(*entry));
    }
    return dict;
  }

  const std::string& text_;
  std::size_t pos_ = 0;
};

bool parseRect(const std::string& text, Rect& rect) {
  return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.w, &rect.h) == 4;
}

// "key=value" fields of one line of a BMFont text file.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    const auto equals = word.find('=');
    if (equals == std::string::npos) continue;
    std::string value = word.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    out[word.substr(0, equals)] = value;
  }
  return out;
}

int number(const std::map<std::string, std::string>& fields, const std::string& key) {
  const auto found = fields.find(key);
  return found == fields.end() ? 0 : std::stoi(found->second);
}

std::string trimmed(std::string text, const std::string& front, const std::string& back) {
  const auto start = text.find_first_not_of(front);
  if (start == std::string::npos) return {};
  text = text.substr(start);
  const auto end = text.find_last_not_of(back);
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

std::optional<AtlasDescription> parseAtlas(const std::string& text) {
  PlistReader reader(text);
  const auto root = reader.document();
  if (!root) return std::nullopt;
  const Node* frames = root->find("frames");
  const Node* metadata = root->find("metadata");
  if (!frames || !metadata) return std::nullopt;
  AtlasDescription atlas;
  for (const auto& [name, node] : frames->entries) {
    AtlasFrame frame;
    const Node *rect = node.find("frame"), *rotated = node.find("rotated"),
               *offset = node.find("offset"), *sourceSize = node.find("sourceSize");
    if (!rect || !rotated || !offset || !sourceSize || !parseRect(rect->text, frame.frame))
      return std::nullopt;
    frame.rotated = rotated->tag == "true";
    frame.offset = offset->text;
    frame.sourceSize = sourceSize->text;
    atlas.frames[name] = frame;
  }
  const Node *texture = metadata->find("textureFileName"), *size = metadata->find("size");
  if (!texture || !size ||
      std::sscanf(size->text.c_str(), "{%d,%d}", &atlas.width, &atlas.height) != 2)
    return std::nullopt;
  atlas.textureFileName = texture->text;
  return atlas;
}

std::optional<FontDescription> parseFont(const std::string& text) {
  FontDescription font;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto values = fields(line);
    if (line.rfind("common ", 0) == 0) {
      font.lineHeight = number(values, "lineHeight");
      font.base = number(values, "base");
      font.scaleW = number(values, "scaleW");
      font.scaleH = number(values, "scaleH");
      font.pages = number(values, "pages");
    } else if (line.rfind("page ", 0) == 0) {
      font.pageFile = values.count("file") ? values.at("file") : "";
    } else if (line.rfind("char ", 0) == 0) {
      font.chars[static_cast<char32_t>(number(values, "id"))] = {
          number(values, "x"),       number(values, "y"),       number(values, "width"),
          number(values, "height"),  number(values, "xoffset"), number(values, "yoffset"),
          number(values, "xadvance")};
    }
  }
  if (font.lineHeight <= 0 || font.pageFile.empty()) return std::nullopt;
  return font;
}

std::optional<DecodedSound> decodeMp3(const std::string& path) {
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) return std::nullopt;
  DecodedSound sound;
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  mpg123_format_none(handle);
  mpg123_format(handle, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  bool ok = mpg123_open(handle, path.c_str()) == MPG123_OK;
  int encoding = 0;
  ok = ok && mpg123_getformat(handle, &sound.rate, &sound.channels, &encoding) == MPG123_OK;
  float buffer[8192];
  while (ok) {
    std::size_t done = 0;
    const int status = mpg123_read(handle, buffer, sizeof buffer, &done);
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
    const std::string key = trimmed(line.substr(0, equals == 0 ? 0 : equals - 1), " \"", " \"");
    const std::string value = trimmed(line.substr(equals + 1), " \"", " \";");
    table.emplace(key, value);
  }
  return table;
}

}  // namespace mediatest
