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
  if (code < minimum || surrogate || code > 0x10FFFF) return kReplacement;
  return code;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string result;
  result.reserve(utf8.size());
  for (std::size_t index = 0; index < utf8.size();) {
    const char32_t code = decodeOne(utf8, index);
    if (code < 0x10000) {
      result.push_back(static_cast<char16_t>(code));
    } else {
      const char32_t offset = code - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return result;
}

}  // namespace engine
