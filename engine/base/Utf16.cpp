/*
 * Converts between UTF-8 and UTF-16 one code point at a time. On the way in, decodeOne() reads and
 * checks a sequence and utf8ToUtf16() stores it as one unit or a surrogate pair; on the way back,
 * utf16ToUtf8() joins pairs and appendUtf8() writes the bytes. Malformed input does not stop
 * either direction: kReplacement takes its place.
 */
#include "engine/base/Utf16.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

// Decodes the sequence at `text[index]`, advancing `index` past what it used.
char32_t decodeOne(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80u) return lead;

  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // `length` counts the bytes after the lead, and `minimum` is the smallest code that needs that
  // many. For E2 82 AC the lead gives 2, then the loop makes 0x82 and 0x20AC.
  if ((lead & 0xE0u) == 0xC0u) {
    length = 1, code = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 2, code = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 3, code = lead & 0x07u, minimum = 0x10000;
  } else {
    return kReplacement;  // a continuation byte or an invalid lead
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (index >= text.size() || !isContinuation(static_cast<unsigned char>(text[index])))
      return kReplacement;  // truncated: the next byte starts afresh
    code = (code << 6) | (static_cast<unsigned char>(text[index++]) & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Checked after the whole sequence is consumed, so the overlong C0 80, which decodes to 0, gives
  // one replacement and not two.
  if (code < minimum || surrogate || code > 0x10FFFF) return kReplacement;
  return code;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string result;
  // Enough for any input, as no sequence yields more units than it has bytes.
  result.reserve(utf8.size());
  for (std::size_t index = 0; index < utf8.size();) {
    const char32_t code = decodeOne(utf8, index);
    if (code < 0x10000) {
      result.push_back(static_cast<char16_t>(code));
    } else {
      // U+1F600 leaves the offset 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      const char32_t offset = code - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return result;
}

namespace {

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // U+00E9 becomes C3 A9: the upper bits 3 go into the lead, the low six, 0x29, into the
    // continuation byte.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool isHigh(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string result;
  result.reserve(utf16.size());
  for (std::size_t index = 0; index < utf16.size(); ++index) {
    const char16_t unit = utf16[index];
    // A high surrogate at the very end, or without a low one after it, falls to the other branch
    // and is replaced alone.
    if (isHigh(unit) && index + 1 < utf16.size() && isLow(utf16[index + 1])) {
      const char16_t low = utf16[++index];
      appendUtf8(result, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
    } else {
      appendUtf8(result, isHigh(unit) || isLow(unit) ? kReplacement : unit);
    }
  }
  return result;
}

}  // namespace engine
