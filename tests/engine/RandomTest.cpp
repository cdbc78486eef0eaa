/*
 * Tests the random functions through replaceable sources. A scoped object makes a source current
 * for its lifetime, and the free functions draw from whichever is current, so fixed or counting
 * sources make their results exact.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<std::uint32_t> draw(int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(engine::randomUInt32());
  return values;
}

TEST(Random, SeededSourceReplaysAndSeedsDiffer) {
  engine::SeededRandom first(42), again(42), other(43);
  std::vector<std::uint32_t> a, b;
  {
    engine::ScopedRandomSource use(first);
    a = draw(100);
  }
  {
    // `again` has the same seed but its own state, so it starts from the beginning although
    // `first` has already been drawn from.
    engine::ScopedRandomSource use(again);
    b = draw(100);
  }
  EXPECT_EQ(a, b);
  engine::ScopedRandomSource use(other);
  EXPECT_NE(draw(100), a);
}

TEST(Random, ScopedSourceRestoresThePreviousOne) {
  struct Counting final : engine::RandomSource {
    std::uint32_t value = 0;
    std::uint32_t next() override { return value++; }
  } outer, inner;
  engine::ScopedRandomSource useOuter(outer);
  {
    engine::ScopedRandomSource useInner(inner);
    EXPECT_EQ(engine::randomUInt32(), 0u);
    EXPECT_EQ(engine::randomUInt32(), 1u);
  }
  // The outer source was not touched while the inner one was current, so its count still starts at
  // 0.
  EXPECT_EQ(engine::randomUInt32(), 0u);
  EXPECT_EQ(inner.value, 2u);
}

TEST(Random, ModuloReducesTheRawDraw) {
  struct Fixed final : engine::RandomSource {
    std::uint32_t next() override { return 0xFFFFFFFFu; }
  } fixed;
  engine::ScopedRandomSource use(fixed);
  // 4294967295 leaves 5 when divided by 10 and 1 when divided by 2. A modulus of 0 must answer 0,
  // as dividing by it is undefined.
  EXPECT_EQ(engine::randomModulo(10), 0xFFFFFFFFu % 10);
  EXPECT_EQ(engine::randomModulo(2), 1u);
  EXPECT_EQ(engine::randomModulo(0), 0u);
}

TEST(Random, SeededAndSystemSourcesCoverTheRange) {
  engine::SeededRandom seeded(7);
  engine::SystemRandom system;
  for (engine::RandomSource* source :
       {static_cast<engine::RandomSource*>(&seeded), static_cast<engine::RandomSource*>(&system)}) {
    std::set<std::uint32_t> buckets;
    bool highBit = false;
    // With 2000 draws over 16 buckets, each expects about 125, so an empty one is practically
    // impossible for an even source. The top bit is watched separately because the buckets see
    // only the low four bits.
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t value = source->next();
      buckets.insert(value % 16);
      highBit |= (value & 0x80000000u) != 0;
    }
    EXPECT_EQ(buckets.size(), 16u);
    EXPECT_TRUE(highBit);
  }
}

}  // namespace
