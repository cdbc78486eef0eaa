#pragma once
// UTF-8 to UTF-16 and back, for hosts whose strings are UTF-16 (the JVM). Their own
// "from UTF-8" calls take modified UTF-8 and garble characters outside the
// basic plane, so texts are converted here and handed over as UTF-16.

#include <string>
#include <string_view>

namespace engine {

// Characters above U+FFFF become surrogate pairs. A malformed sequence (stray
// continuation byte, truncated, overlong, surrogate code point, beyond U+10FFFF)
// becomes one U+FFFD per offending byte run, and decoding goes on after it.
std::u16string utf8ToUtf16(std::string_view utf8);

// The way back: a surrogate pair becomes one four-byte sequence; a lone
// surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
