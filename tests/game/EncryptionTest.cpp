/*
 * Checks that xorCalc uses only the low byte of its key and that a second pass restores the text.
 */
#include "Common/Encryption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Encryption, XorsEveryByteWithTheKeysLowByte) {
  const std::string scrambled = Encryption::xorCalc(0x141, "AB");
  // The explicit length keeps the leading zero byte, which would otherwise end the string.
  EXPECT_EQ(scrambled, std::string("\x00\x03", 2));  // 'A' ^ 0x41, 'B' ^ 0x41
  EXPECT_EQ(Encryption::xorCalc(0x41, scrambled), "AB");
  EXPECT_EQ(Encryption::xorCalc(7, "").size(), 0u);
  EXPECT_EQ(Encryption::xorCalc(7, static_cast<const char*>(nullptr)), "");
  const std::string high = Encryption::xorCalc(0xFF, "\x7f\x80");
  EXPECT_EQ(high, "\x80\x7f");
}

}  // namespace
