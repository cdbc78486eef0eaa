#pragma once
// A light scrambling of texts: each byte XOR the low byte of a key. Applying it
// twice with the same key gives the text back.

#include <string>
#include <string_view>

class Encryption {
 public:
  Encryption() = delete;

  // Same length as `text`; a null text gives "".
  static std::string xorCalc(int key, const char* text);
  // For texts that may hold zero bytes, such as an earlier result.
  static std::string xorCalc(int key, std::string_view text);
};
