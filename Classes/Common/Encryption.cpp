/*
 * Masks a text byte by byte with the low byte of the key, so key 0x141 acts as 0x41 and turns 0x61
 * into 0x20. A byte equal to the mask becomes zero, and the pointer overload would end the text
 * there.
 */
#include "Common/Encryption.h"

std::string Encryption::xorCalc(int key, const char* text) {
  return text ? xorCalc(key, std::string_view(text)) : std::string();
}

std::string Encryption::xorCalc(int key, std::string_view text) {
  const auto mask = static_cast<unsigned char>(key & 0xff);
  std::string result(text);
  for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) ^ mask);
  return result;
}
