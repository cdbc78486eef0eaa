/*
 * Turns the text of a font description into a BitmapFont in three stages that must run in order:
 * the lines are read, the page textures are loaded, then the glyphs are checked against them. Each
 * line is split into fields that are views into the text, and its tag picks the method that stores
 * them in the font or, for pages, in a map sorted by id. A stage that fails logs the reason and
 * ends the read, so a caller gets a whole font or null. Afterwards, lookups only search the
 * finished tables.
 */
#include "engine/resources/BitmapFont.h"

#include <charconv>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// Both views point into the font text, so a field is usable only while that text lives.
struct Field {
  std::string_view key;
  std::string_view value;
};

// A line is a tag followed by key=value fields; a value in quotes may hold spaces.
// False when a quote is left open or a field has no '='.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Field>& fields) {
  fields.clear();
  std::size_t at = line.find_first_not_of(" \t");
  std::size_t end = line.find_first_of(" \t", at);
  tag = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end;
  while (at != std::string_view::npos &&
         (at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t equals = line.find('=', at);
    const std::size_t space = line.find_first_of(" \t", at);
    // An '=' beyond the next blank belongs to a later field: with 'a b=1' left to read, the blank
    // is at 1 and the '=' at 3, so 'a' has no value and the line fails. Without a blank, space is
    // npos and the comparison passes.
    if (equals == std::string_view::npos || equals > space) return false;
    Field field{line.substr(at, equals - at), {}};
    at = equals + 1;
    if (at < line.size() && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) return false;
      // The quotes are left out of the value: face="My Font" gives My Font, blank included.
      field.value = line.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      end = line.find_first_of(" \t", at);
      field.value =
          line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
      at = end;
    }
    fields.push_back(field);
  }
  return true;
}

// The first field of a repeated key wins; a key with an empty value gives an empty view, not
// nullopt.
std::optional<std::string_view> fieldText(const std::vector<Field>& fields, std::string_view key) {
  for (const Field& field : fields)
    if (field.key == key) return field.value;
  return std::nullopt;
}

std::optional<int> fieldInt(const std::vector<Field>& fields, std::string_view key) {
  const auto text = fieldText(fields, key);
  if (!text) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The whole value must be a number that fits an int: '-3' passes, while '12px', '+5' and an
  // empty value give nullopt, as if the field were missing.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return number;
}

}  // namespace

// Reads the lines of one font file into a BitmapFont, stopping at the first fault.
class BitmapFontReader {
 public:
  BitmapFontReader(std::string_view text, const std::string& path) : text_(text), path_(path) {}

  RefPtr<BitmapFont> read() {
    font_ = RefPtr<BitmapFont>::adopt(new BitmapFont());
    font_->file_ = path_;
    // No texture is loaded for a file whose lines are faulty, and checkGlyphs needs the page sizes
    // that loadPages brings in.
    if (!readLines() || !loadPages() || !checkGlyphs()) return nullptr;
    return font_;
  }

 private:
  bool readLines() {
    std::size_t start = 0;
    while (start < text_.size()) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber_;
      if (line.find_first_not_of(" \t") != std::string_view::npos && !readLine(line)) return false;
      // After a last line without a newline this is one past the end, which ends the loop.
      start = end + 1;
    }
    // Zero tells fail that the fault belongs to the file as a whole, so later messages carry no
    // line number.
    lineNumber_ = 0;
    if (!sawCommon_) return fail("no common line");
    return true;
  }

  bool readLine(std::string_view line) {
    std::string_view tag;
    if (!splitLine(line, tag, fields_)) return fail("unreadable fields");
    if (tag == "info") {
      font_->face_ = std::string(fieldText(fields_, "face").value_or(""));
      return true;
    }
    if (tag == "common") return readCommon();
    if (tag == "page") return readPage();
    if (tag == "char") return readChar();
    if (tag == "kerning") return readKerning();
    return true;  // "chars", "kernings" and unknown tags carry nothing we need
  }

  bool readCommon() {
    const auto lineHeight = fieldInt(fields_, "lineHeight");
    const auto base = fieldInt(fields_, "base");
    if (!lineHeight || !base || *lineHeight <= 0)
      return fail("common needs lineHeight > 0 and base");
    font_->lineHeight_ = static_cast<float>(*lineHeight);
    font_->base_ = static_cast<float>(*base);
    sawCommon_ = true;
    return true;
  }

  bool readPage() {
    const auto id = fieldInt(fields_, "id");
    const auto file = fieldText(fields_, "file");
    if (!id || !file || file->empty() || *id < 0) return fail("page needs an id and a file");
    // Only the names are kept here; the textures wait for loadPages, once every line has been
    // read.
    if (!pageFiles_.emplace(*id, std::string(*file)).second) return fail("page id given twice");
    return true;
  }

  bool readChar() {
    const auto id = fieldInt(fields_, "id");
    const auto x = fieldInt(fields_, "x");
    const auto y = fieldInt(fields_, "y");
    const auto width = fieldInt(fields_, "width");
    const auto height = fieldInt(fields_, "height");
    const auto xoffset = fieldInt(fields_, "xoffset");
    const auto yoffset = fieldInt(fields_, "yoffset");
    const auto xadvance = fieldInt(fields_, "xadvance");
    if (!id || !x || !y || !width || !height || !xoffset || !yoffset || !xadvance)
      return fail("char needs id, x, y, width, height, xoffset, yoffset and xadvance");
    // Offsets and the advance are left out of this test, since they may be negative; a zero width
    // or height is accepted too.
    if (*id < 0 || *x < 0 || *y < 0 || *width < 0 || *height < 0)
      return fail("char has negative fields");
    Glyph glyph;
    glyph.rect = Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*width),
                      static_cast<float>(*height));
    glyph.offset = Vec2(static_cast<float>(*xoffset), static_cast<float>(*yoffset));
    glyph.xAdvance = static_cast<float>(*xadvance);
    // A char without a page is on page 0. Whether the page exists is left to checkGlyphs, as page
    // lines may come after char lines.
    glyph.page = fieldInt(fields_, "page").value_or(0);
    font_->glyphs_.insert_or_assign(static_cast<char32_t>(*id), glyph);
    return true;
  }

  bool readKerning() {
    const auto first = fieldInt(fields_, "first");
    const auto second = fieldInt(fields_, "second");
    const auto amount = fieldInt(fields_, "amount");
    if (!first || !second || !amount || *first < 0 || *second < 0)
      return fail("kerning needs first, second and amount");
    // A pair listed twice keeps its last amount, which may be negative to pull the two closer.
    font_->kernings_.insert_or_assign(
        BitmapFont::pairKey(static_cast<char32_t>(*first), static_cast<char32_t>(*second)),
        static_cast<float>(*amount));
    return true;
  }

  bool loadPages() {
    if (pageFiles_.empty()) return fail("no page");
    const std::filesystem::path directory = std::filesystem::path(path_).parent_path();
    int expected = 0;
    for (const auto& [id, file] : pageFiles_) {
      // The map yields ids in ascending order, so ids 0, 1, 3 fail at 3, where 2 was expected.
      // This makes a page's id its index in pages_, which checkGlyphs relies on.
      if (id != expected++) return fail("page ids are not 0, 1, 2 ...");
      auto texture = TextureCache::getInstance().addImage((directory / file).string());
      if (!texture) return fail("page " + file + " cannot be loaded");
      font_->pages_.push_back(std::move(texture));
    }
    return true;
  }

  bool checkGlyphs() {
    for (const auto& [codePoint, glyph] : font_->glyphs_) {
      if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= font_->pages_.size())
        return fail("char " + std::to_string(codePoint) + " names a page the font lacks");
      const Texture2D& page = *font_->pages_[static_cast<std::size_t>(glyph.page)];
      // An edge on the border is allowed: x=250 with width 6 ends at 256 and fits a 256-pixel
      // page, width 7 does not.
      if (glyph.rect.getMaxX() > static_cast<float>(page.getPixelsWide()) ||
          glyph.rect.getMaxY() > static_cast<float>(page.getPixelsHigh()))
        return fail("char " + std::to_string(codePoint) + " lies outside its page");
    }
    return true;
  }

  bool fail(const std::string& why) {
    if (lineNumber_ > 0)
      logWarning("BitmapFont: %s line %d is malformed: %s", path_.c_str(), lineNumber_,
                 why.c_str());
    else
      logWarning("BitmapFont: %s is malformed: %s", path_.c_str(), why.c_str());
    return false;
  }

  std::string_view text_;
  // Held by reference, and text_ is only a view, so both the path and the text must outlive the
  // reader.
  const std::string& path_;
  RefPtr<BitmapFont> font_;
  std::vector<Field> fields_;
  std::map<int, std::string> pageFiles_;
  int lineNumber_ = 0;
  bool sawCommon_ = false;
};

RefPtr<BitmapFont> BitmapFont::create(const std::string& fntFile) {
  const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
  const auto text = path.empty() ? std::nullopt : FileUtils::getInstance().getStringFromFile(path);
  if (!text) {
    logWarning("BitmapFont: font %s not found", fntFile.c_str());
    return nullptr;
  }
  return createFromText(*text, path);
}

RefPtr<BitmapFont> BitmapFont::createFromText(std::string_view text, const std::string& fntPath) {
  return BitmapFontReader(text, fntPath).read();
}

// The pointer leads into the font's own table, so it is good only while the font is held.
const Glyph* BitmapFont::getGlyph(char32_t codePoint) const {
  const auto found = glyphs_.find(codePoint);
  return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::getKerning(char32_t first, char32_t second) const {
  // The pair is ordered: a kerning for A then V says nothing about V then A.
  const auto found = kernings_.find(pairKey(first, second));
  return found == kernings_.end() ? 0.0f : found->second;
}

void BitmapFont::reportMissingGlyph(char32_t codePoint) const {
  // insert reports true only the first time a code point goes in, so text drawn again and again
  // does not flood the log.
  if (reportedMissing_.insert(codePoint).second)
    logWarning("BitmapFont: %s has no glyph for U+%04X, skipped", file_.c_str(),
               static_cast<unsigned>(codePoint));
}

}  // namespace engine
