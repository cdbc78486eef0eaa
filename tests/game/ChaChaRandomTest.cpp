#include <gtest/gtest.h>

#include "Game/Replay/RunRandom.h"

namespace {

// The key stream of RFC 8439's appendix A.1 (an all-zero key and nonce): its
// block 0 and block 1, read as little-endian numbers.
TEST(ChaChaRandomTest, DrawsTheKeyStreamOfTheStandardsTestVectors) {
  ChaChaRandom stream(StreamSeed{});
  EXPECT_EQ(stream.next(), 0xade0b876u);
  EXPECT_EQ(stream.next(), 0x903df1a0u);
  for (int i = 2; i < 16; ++i) stream.next();
  EXPECT_EQ(stream.next(), 0xbee7079fu) << "the second block begins with counter 1";
}

TEST(ChaChaRandomTest, SeedsAreSixtyFourHexDigits) {
  const std::string text(64, 'a');
  const auto seed = parseStreamSeed(text);
  ASSERT_TRUE(seed);
  EXPECT_EQ((*seed)[0], 0xaa);
  EXPECT_EQ(streamSeedText(*seed), text);
  for (const std::string bad :
       {std::string(63, 'a'), std::string(65, 'a'), std::string(62, 'a') + "zz", std::string()})
    EXPECT_FALSE(parseStreamSeed(bad)) << bad;
}

}  // namespace
