// The building rows: how pieces are laid, the weighted choice of the next
// piece, and the rules that hold over many random runs.

#include "Game/Scenery/BuildingsLayer.h"

#include <gmock/gmock.h>

#include <deque>

#include "SceneryTestSupport.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite3D.h"

namespace {

using scenery_test::ChaseView;

class BuildingsLayerTest : public scenery_test::SceneryTest {};

// Answers the given numbers in order, then counts up from 0.
class ScriptedRandom : public engine::RandomSource {
 public:
  void script(std::initializer_list<std::uint32_t> values) { queue_.assign(values); }
  std::uint32_t next() override {
    if (queue_.empty()) return counter_++;
    const std::uint32_t value = queue_.front();
    queue_.pop_front();
    return value;
  }

 private:
  std::deque<std::uint32_t> queue_;
  std::uint32_t counter_ = 0;
};

float lengthOf(const engine::Node& piece) {
  return dynamic_cast<const engine::Sprite3D&>(piece).getModelBounds().extent().y;
}

// Pieces are centred on their stretch and 70 apart; each empty lot between
// two pieces adds 200 + 70.
TEST_F(BuildingsLayerTest, ARowFillsItsFirst3000UnitsWithPieces70Apart) {
  engine::SeededRandom random(7);
  engine::ScopedRandomSource scoped(random);
  for (const int b : {1, 2, 3}) {
    auto row = BuildingsLayer::create(b, b == 2, false);
    const auto& pieces = row->getPieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_GE(row->getNextY(), 3000);
    float stretchEnd = 0;
    for (const auto& piece : pieces) {
      const float half = lengthOf(*piece) / 2;
      const float gap = piece->getPositionY() - half - stretchEnd;
      const float lots = (gap - (stretchEnd == 0 ? 0 : 70)) / 270;
      EXPECT_NEAR(lots, std::round(lots), 1e-3) << "gap " << gap << " on background " << b;
      EXPECT_EQ(piece->getPositionX(), 0);
      EXPECT_EQ(piece->getRotation3D().z, b == 2 ? 180 : 0);
      stretchEnd = piece->getPositionY() + half;
    }
    EXPECT_LE(row->getNextY() - (stretchEnd + 70), 270 * 3) << "only empty lots after the last";
  }
}

// The group weights of each row of the choice table, written out as the
// group that draws 0 to 9 choose.
TEST_F(BuildingsLayerTest, TheNextGroupFollowsTheWeightTable) {
  struct Case {
    int background;
    int last;
    bool shopsAllowed;
    const char* groupByDraw;
  };
  const Case cases[] = {
      {1, 0, false, "0011111112"},
      {3, 4, true, "0011233333"},  // after buildings: 2 7 1 0 / 2 2 1 5
      {3, 5, false, "0000111112"},
      {3, 6, true, "1111233333"},  // trees, sandy: 4 5 1 0 / 0 4 1 5
      {1, 7, false, "0000000012"},
      {2, 5, true, "0001233333"},  // trees: 8 1 1 0 / 3 1 1 5
      {3, 8, false, "0011111111"},
      {3, 8, true, "1133333333"},  // empty lot, sandy: 2 8 0 0 / 0 2 0 8
      {2, 8, false, "0000011111"},
      {1, 8, true, "3333322222"},  // empty lot: 5 5 0 0 / 0 0 0 5
      {3, 9, false, "0001111122"},
      {3, 14, true, "0001111122"},  // shops, sandy: 3 5 2 0
      {1, 12, false, "0000111122"},
      {2, 10, true, "0000111122"},  // shops: 4 4 2 0
  };
  ScriptedRandom random;
  engine::ScopedRandomSource scoped(random);
  for (const Case& c : cases) {
    auto row = BuildingsLayer::create(c.background, false, false);
    for (std::uint32_t r = 0; r < 10; ++r) {
      row->setCount(c.shopsAllowed ? row->getNextSpecial() : row->getNextSpecial() - 1);
      random.script({r});
      const int type = row->getNextTypeRandomly(c.last);
      EXPECT_EQ(BuildingsLayer::getGroup(type), c.groupByDraw[r] - '0')
          << "background " << c.background << ", after type " << c.last
          << (c.shopsAllowed ? ", shops allowed" : "") << ", draw " << r;
    }
  }
}

// Each list is the group draw followed by the draws within the group.
TEST_F(BuildingsLayerTest, TheTypeWithinAGroupIsDrawnAgainWhileItRepeats) {
  ScriptedRandom random;
  engine::ScopedRandomSource scoped(random);
  auto plain = BuildingsLayer::create(1, false, false);
  auto sandy = BuildingsLayer::create(3, false, false);
  plain->setCount(0);
  sandy->setCount(0);

  random.script({0, 2, 2, 4});  // building_3 after building_3 is drawn over, twice
  EXPECT_EQ(plain->getNextTypeRandomly(2), 4);
  random.script({0, 0, 0, 1});  // on sand group 0 is houses only: 3 + draw % 2
  EXPECT_EQ(sandy->getNextTypeRandomly(3), 4);
  random.script({0, 4});
  EXPECT_EQ(sandy->getNextTypeRandomly(4), 3);
  random.script({8, 2, 0});  // trees after tree_3: tree_3 is drawn over
  EXPECT_EQ(plain->getNextTypeRandomly(7), 5);

  // A shop starts the wait for the next one: 30 + draw % 30 pieces.
  plain->setCount(plain->getNextSpecial());
  random.script({9, 0, 100});
  EXPECT_EQ(plain->getNextTypeRandomly(0), 9);
  EXPECT_EQ(plain->getLastSpecial(), 9);
  EXPECT_EQ(plain->getCount(), 0);
  EXPECT_EQ(plain->getNextSpecial(), 30 + 100 % 30);
  // The next shop is never the last shop's type.
  plain->setCount(plain->getNextSpecial());
  random.script({9, 0, 6, 3, 15});
  EXPECT_EQ(plain->getNextTypeRandomly(1), 12);
  EXPECT_EQ(plain->getLastSpecial(), 12);
  // Shops wait 15 to 29 pieces on background 2.
  auto town = BuildingsLayer::create(2, false, false);
  random.script({44});
  EXPECT_EQ(town->getNextSpecialRandomly(), 15 + 44 % 15);
}

// Answers one number for ever, as a crafted replay's numbers may.
class ConstantRandom final : public engine::RandomSource {
 public:
  explicit ConstantRandom(std::uint32_t value) : value_(value) {}
  std::uint32_t next() override {
    ++draws_;
    return value_;
  }
  int draws() const { return draws_; }

 private:
  std::uint32_t value_;
  int draws_ = 0;
};

// Drawn again while it repeats, a type is drawn a bounded number of times;
// then the first type of its range the rule allows stands, so a source that
// answers alike for ever cannot hold the step.
TEST_F(BuildingsLayerTest, ATypeIsDrawnAgainABoundedNumberOfTimes) {
  struct Case {
    int background;
    int last;
    std::uint32_t answer;
    int type;
  };
  const Case cases[] = {
      {1, 0, 0, 1},  // building_1 drawn over, building_2 stands
      {3, 3, 0, 4},  // on sand: house_1 drawn over, house_2 stands
      {1, 7, 8, 5},  // tree_3 drawn over, tree_1 stands
  };
  for (const Case& c : cases) {
    ConstantRandom random(c.answer);
    engine::ScopedRandomSource scoped(random);
    auto row = BuildingsLayer::create(c.background, false, true);
    const int before = random.draws();
    EXPECT_EQ(row->getNextTypeRandomly(c.last), c.type) << c.last;
    EXPECT_EQ(random.draws() - before, 1 + engine::kMaxDraws) << "the group, then the types";
  }
  // A shop is neither the last piece nor the last shop.
  ConstantRandom nines(9);
  engine::ScopedRandomSource scoped(nines);
  auto near = BuildingsLayer::create(1, false, false);
  near->setCount(near->getNextSpecial());
  EXPECT_EQ(near->getNextTypeRandomly(0), 12);  // 9 + 9 % 6
  near->setCount(near->getNextSpecial());
  EXPECT_EQ(near->getNextTypeRandomly(0), 9) << "fastfood_2 again is drawn over";
  EXPECT_EQ(near->getLastSpecial(), 9);
}

TEST_F(BuildingsLayerTest, AnEmptyLotAdvances270AndMakesNoNode) {
  ScriptedRandom random;
  engine::ScopedRandomSource scoped(random);
  auto row = BuildingsLayer::create(1, false, false);
  const std::size_t pieces = row->getPieces().size();
  const float nextY = row->getNextY();
  row->setCount(0);
  random.script({9});  // a draw of 9 after any building or house is the empty lot
  ASSERT_NE(BuildingsLayer::getGroup(row->getLastType()), BuildingsLayer::kEmptyLot);
  ASSERT_NE(BuildingsLayer::getGroup(row->getLastType()), BuildingsLayer::kShops);
  EXPECT_TRUE(row->update(scenery_test::kStep, nextY - 2999));
  EXPECT_EQ(row->getLastType(), BuildingsLayer::kEmptyLotType);
  EXPECT_EQ(row->getPieces().size(), pieces);
  EXPECT_EQ(row->getChildrenCount(), pieces);
  EXPECT_EQ(row->getNextY(), nextY + 270);
  EXPECT_FALSE(row->update(scenery_test::kStep, nextY - 3000)) << "the front is far enough";
}

// Over many seeds: what each row shows, and how far apart its shops are.
TEST_F(BuildingsLayerTest, ChoiceRulesHoldOverManyRuns) {
  constexpr int kSeeds = 150;
  constexpr int kPieces = 400;
  int shopsSeen = 0;
  for (const int b : {1, 2, 3}) {
    const int minSpacing = b == 2 ? 15 : 30;
    for (const bool farRow : {false, true}) {
      for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << "background " << b << (farRow ? ", far row" : "") << ", seed " << seed);
        engine::SeededRandom random(static_cast<std::uint64_t>(seed));
        engine::ScopedRandomSource scoped(random);
        auto row = BuildingsLayer::create(b, false, farRow);
        // Indices count from the first piece chosen after the fill; a shop
        // of the fill stands `count` pieces before it.
        int last = row->getLastType();
        int lastShop = row->getLastSpecial();
        bool shopBefore = lastShop != 0;
        int lastShopAt = -row->getCount();
        const int chosenInFill = row->getCount();
        const int firstWait = row->getNextSpecial();
        for (int i = 0; i < kPieces; ++i) {
          const bool shopsAllowed = !farRow && row->getCount() >= row->getNextSpecial();
          ASSERT_TRUE(row->update(0, row->getNextY() - 2999));
          const int type = row->getLastType();
          const auto group = BuildingsLayer::getGroup(type);
          ASSERT_GE(type, 0);
          ASSERT_LT(type, BuildingsLayer::kTypeCount);
          if (b == 3) {
            ASSERT_GE(type, 3) << "no office buildings on sand";
          }
          if (type == last) {
            ASSERT_EQ(type, BuildingsLayer::kEmptyLotType) << "only empty lots may repeat";
            ASSERT_TRUE(shopsAllowed && b != 3) << "and only while a shop may come";
          }
          if (group == BuildingsLayer::kShops) {
            ASSERT_FALSE(farRow) << "no shop on the far row";
            ASSERT_TRUE(shopsAllowed);
            if (!shopBefore) {
              ASSERT_GE(chosenInFill + i, firstWait) << "the first shop waits its turn";
            } else {
              ASSERT_GE(i - lastShopAt - 1, minSpacing - 1) << "pieces between two shops";
              ASSERT_NE(type, lastShop) << "two shops in a row differ";
            }
            shopBefore = true;
            lastShopAt = i;
            lastShop = type;
            ++shopsSeen;
          }
          last = type;
        }
      }
    }
  }
  EXPECT_GT(shopsSeen, 3 * kSeeds) << "near rows do show shops";
}

// A passed piece is dropped, one per step, and the row keeps its front
// within 3000 of the scroll position.
TEST_F(BuildingsLayerTest, PassedPiecesAreDroppedAndTheFrontKeptAhead) {
  engine::SeededRandom random(3);
  engine::ScopedRandomSource scoped(random);
  ChaseView view;
  auto row = BuildingsLayer::create(1, false, false);
  row->setDelegate(&view);
  const float refLength = sizeOf("building_1").height;
  float scrolled = 0;
  std::size_t most = 0;
  for (int step = 0; step < 90 * 20; ++step) {
    scrolled += scenery_test::kDriveSpeed * scenery_test::kStep;
    view.follow(scrolled);
    const std::size_t before = row->getPieces().size();
    const float front = row->getNextY();
    const bool added = row->update(scenery_test::kStep, scrolled);
    ASSERT_EQ(added, front - scrolled < 3000);
    ASSERT_LE(before, row->getPieces().size() + 1) << "one piece dropped at most";
    ASSERT_GE(row->getNextY() - scrolled, 3000 - 300);
    const auto& nearest = row->getPieces().front();
    ASSERT_GE(view.projectPosition({0, nearest->getPositionY() + refLength, 0}).y, 0)
        << "a passed piece stays no longer than a step";
    most = std::max(most, row->getPieces().size());
  }
  EXPECT_EQ(row->getChildrenCount(), row->getPieces().size());
  EXPECT_LT(most, 40u) << "the row does not pile up pieces behind the camera";
}

}  // namespace
