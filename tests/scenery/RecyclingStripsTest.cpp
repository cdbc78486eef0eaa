// The strips that reuse their pieces: how many each makes and where, and how
// they move their nearest piece to the front as the camera drives on.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Game/Scenery/BackGroundsLayer.h"
#include "Game/Scenery/CenterLayer.h"
#include "Game/Scenery/GroundLayer.h"
#include "Game/Scenery/InsideLayer.h"
#include "Game/Scenery/PolesLayer.h"
#include "Game/Scenery/RoadLayer.h"
#include "Game/Scenery/SidewalkLayer.h"
#include "Game/Scenery/StreetLampsLayer.h"
#include "Game/Scenery/TrafficLightsLayer.h"
#include "SceneryTestSupport.h"
#include "engine/nodes/Sprite3D.h"

namespace {

using scenery_test::ChaseView;
using scenery_test::kDriveSpeed;
using scenery_test::kStep;

class RecyclingStripsTest : public scenery_test::SceneryTest {};

// Reads the pieces by index, so the list keeps the strip's own nearest-first order. The y values
// are local to the strip, and any strip type with getPieceCount and getPiece fits.
template <typename Strip>
std::vector<float> pieceYs(const Strip& strip) {
  std::vector<float> ys;
  for (std::size_t i = 0; i < strip.getPieceCount(); ++i)
    ys.push_back(strip.getPiece(i)->getPositionY());
  return ys;
}

// Adds the spacing step by step instead of multiplying, and the tests compare the result exactly,
// so any rounding built up along the way counts. With start -150, spacing 60 and count 50 the last
// value is -150 + 49 * 60 = 2790.
std::vector<float> evenlySpaced(float start, float spacing, int count) {
  std::vector<float> ys;
  float y = start;
  for (int i = 0; i < count; ++i, y += spacing) ys.push_back(y);
  return ys;
}

// One step moved the nearest piece one spacing beyond the farthest and left
// the others alone.
void expectNearestMovedToTheFront(const std::vector<float>& before, const std::vector<float>& after,
                                  float spacing) {
  // The size check comes first because the lines below call back() and drop one element from each
  // list; both lists must hold at least one piece. With spacing 60, {0, 60, 120} must become {60,
  // 120, 180}: 180 is 120 + 60, and {60, 120} is left on both sides. A failed ASSERT leaves only
  // this helper, and the calling test goes on.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.back(), before.back() + spacing);
  EXPECT_EQ(std::vector<float>(after.begin(), after.end() - 1),
            std::vector<float>(before.begin() + 1, before.end()));
}

// Gives an empty string for a null node, for a node that is not a Sprite3D and for a model without
// a texture, so callers can match on the path without checking first.
std::string textureOf(const engine::Node* node) {
  const auto* model = dynamic_cast<const engine::Sprite3D*>(node);
  return model && model->getTexture() ? model->getTexture()->getPath() : "";
}

TEST_F(RecyclingStripsTest, TheRoadLaysFiftyPiecesWithACrosswalkLast) {
  for (const int b : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "background " << b);
    auto road = RoadLayer::create(b);
    const float length = sizeOf("road_1_1").height;
    // Backgrounds 1 and 2 share road variant 1; only background 3 has its own look.
    EXPECT_EQ(road->getVariant(), b == 3 ? 3 : 1);
    EXPECT_THAT(pieceYs(*road), testing::ElementsAreArray(evenlySpaced(-150, length, 50)));
    // The next free place is one length past the last piece's start: with 60-unit pieces, -150 +
    // 3000 = 2850.
    EXPECT_FLOAT_EQ(road->getNextY(), -150 + 50 * length);
    const std::string variant = b == 3 ? "_3" : "_1";
    for (std::size_t i = 0; i < 50; ++i) {
      // The crosswalk is the last of the 50 pieces, index 49, and all before it are plain road.
      const std::string kind = i == 49 ? "road_2" : "road_1";
      EXPECT_THAT(textureOf(road->getPiece(i)), testing::EndsWith(kind + variant + "_uv.png")) << i;
      EXPECT_EQ(road->getPiece(i)->getPositionX(), 0);
    }
  }
}

// With pieces 60 long the first crosswalk piece starts at 2790, so its centre
// is at 2820 and the next one 3000 further: one light fills the 3000 ahead.
TEST_F(RecyclingStripsTest, TrafficLightsStandAtTheCrosswalkCentres) {
  // Stops the test at once if the catalogue's road length changes, since 2790, 2820 and 3000 below
  // all derive from 60.
  ASSERT_EQ(sizeOf("road_1_1").height, 60) << "the worked values assume 60-unit road pieces";
  auto road = RoadLayer::create(1);
  // -150 + 49 * 60 = 2790; half a piece more gives the centre at 2820, and a full cycle of 50
  // pieces gives the interval of 3000.
  EXPECT_EQ(road->getPiece(49)->getPositionY(), 2790);
  EXPECT_EQ(road->getFirstCrosswalkPositionY(), 2820);
  EXPECT_EQ(road->getCrosswalkInterval(), 3000);
  auto lights =
      TrafficLightsLayer::create(road->getFirstCrosswalkPositionY(), road->getCrosswalkInterval());
  EXPECT_THAT(pieceYs(*lights), testing::ElementsAre(2820));
  EXPECT_EQ(lights->getNextY(), 5820);

  // A shorter interval fills the 3000 ahead with more lights.
  auto dense = TrafficLightsLayer::create(100, 1000);
  // 3000 / 1000 gives three lights, so a fourth at 3100 is not laid.
  EXPECT_THAT(pieceYs(*dense), testing::ElementsAre(100, 1100, 2100));
}

TEST_F(RecyclingStripsTest, SideStripsFillTheirStretchAtTheirSpacing) {
  // The std::function lets strips of different types share one table, and each strip is only built
  // when the loop calls make. The strip and background fields just label a failure; the lambda
  // carries its own background number, so the two must be changed together.
  struct Case {
    const char* strip;
    int background;
    std::function<std::vector<float>()> make;
    std::vector<float> expected;
  };
  const float slab = sizeOf("sidewalk_1").height;
  const float ground = sizeOf("ground").height;
  // The stretch runs from -150 to 3000, hence 3150, and is rounded up so that the last piece
  // reaches the end. A length of 100 would give 31.5, so 32 pieces ending at 3050.
  const int slabs = static_cast<int>(std::ceil(3150 / slab));
  const int grounds = static_cast<int>(std::ceil(3150 / ground));
  // The lamps and poles cover 3000 units counted from their first piece: 3000 / 670 needs five
  // lamps, 3000 / 1005 needs three, 3000 / 825 needs four poles and 3000 / 550 needs six. Turning
  // a strip leaves its y values unchanged.
  const Case cases[] = {
      {"lamps",
       1,
       [] { return pieceYs(*StreetLampsLayer::create(1, false)); },
       {540, 1210, 1880, 2550, 3220}},
      {"lamps",
       2,
       [] { return pieceYs(*StreetLampsLayer::create(2, true)); },
       {540, 1210, 1880, 2550, 3220}},
      {"lamps",
       3,
       [] { return pieceYs(*StreetLampsLayer::create(3, false)); },
       {540, 540 + 1005, 540 + 2 * 1005}},
      {"poles", 1, [] { return pieceYs(*PolesLayer::create(1, false)); }, {120, 945, 1770, 2595}},
      {"poles",
       2,
       [] { return pieceYs(*PolesLayer::create(2, false)); },
       {120, 670, 1220, 1770, 2320, 2870}},
      {"poles",
       3,
       [] { return pieceYs(*PolesLayer::create(3, true)); },
       {120, 670, 1220, 1770, 2320, 2870}},
      {"sidewalk", 2, [] { return pieceYs(*SidewalkLayer::create(2)); },
       evenlySpaced(-150, slab, slabs)},
      {"ground", 3, [] { return pieceYs(*GroundLayer::create(3)); },
       evenlySpaced(-150, ground, grounds)},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(c.make(), testing::ElementsAreArray(c.expected))
        << c.strip << " on background " << c.background;
  }
}

TEST_F(RecyclingStripsTest, PiecesShowTheBackgroundsLook) {
  const engine::Color3B colours[] = {{215, 249, 159}, {150, 255, 210}, {230, 255, 109}};
  for (const int b : {1, 2, 3}) {
    auto sidewalk = SidewalkLayer::create(b);
    EXPECT_THAT(textureOf(sidewalk->getPiece(0)),
                testing::EndsWith("sidewalk_" + std::to_string(b) + "_uv.png"));
    auto ground = GroundLayer::create(b);
    // The reported width must include the x scale of 5 checked on each piece below, because the
    // left outer container shifts its ground strip by this width.
    EXPECT_EQ(ground->getGroundWidth(), sizeOf("ground").width * 5);
    for (std::size_t i = 0; i < ground->getPieceCount(); ++i) {
      EXPECT_EQ(ground->getPiece(i)->getColor(), colours[b - 1]);
      EXPECT_EQ(ground->getPiece(i)->getScaleX(), 5);
      EXPECT_EQ(textureOf(ground->getPiece(i)), "") << "the ground is coloured, not textured";
    }
  }
  auto turned = StreetLampsLayer::create(1, true);
  auto straight = StreetLampsLayer::create(1, false);
  EXPECT_EQ(turned->getPiece(0)->getRotation3D().z, 180);
  EXPECT_EQ(straight->getPiece(0)->getRotation3D().z, 0);
}

// The strips of a whole tree, with how each is found.
struct StripRef {
  const char* name;
  // The three functions read the strip anew at each call, so one StripRef follows the strip
  // through a whole run. The plain numbers after them are copied once, when the reference is made.
  std::function<float(std::size_t)> y;  // y of the i-th piece, nearest first
  std::function<std::size_t()> count;
  std::function<float()> nextY;
  float spacing;
  float length;
  float z;  // the height the strip stands at
};

template <typename Strip>
StripRef refTo(const char* name, Strip* strip) {
  // Transforms the strip's origin to world space, which adds up the heights of the strip, its
  // container and the root. The strip must already hang in its tree, and only z is kept.
  const engine::Vec3 at = strip->getNodeToWorldTransform().transformPoint({0, 0, 0});
  // The lambdas hold a bare pointer, so the tree must outlive every StripRef made from it.
  return {name,
          [strip](std::size_t i) { return strip->getPiece(i)->getPositionY(); },
          [strip] { return strip->getPieceCount(); },
          [strip] { return strip->getNextY(); },
          strip->getSpacing(),
          strip->getPieceSize().height,
          at.z};
}

// The road has to stay first, because the driving test reads it as strips[0]. The building rows
// are left out: they add and drop pieces, so they have no fixed count or spacing to check.
std::vector<StripRef> recyclingStrips(BackGroundsLayer& root) {
  std::vector<StripRef> strips;
  auto* center = root.getChildByTag(1);
  strips.push_back(refTo("road", center->getChildByTag<RoadLayer>(0)));
  strips.push_back(refTo("lights", center->getChildByTag<TrafficLightsLayer>(1)));
  for (const int side : {2, 3}) {
    auto* inside = root.getChildByTag(side);
    strips.push_back(refTo("sidewalk", inside->getChildByTag<SidewalkLayer>(0)));
    strips.push_back(refTo("lamps", inside->getChildByTag<StreetLampsLayer>(1)));
    strips.push_back(refTo("poles", inside->getChildByTag<PolesLayer>(2)));
  }
  for (const int side : {4, 5}) {
    strips.push_back(refTo("ground", root.getChildByTag(side)->getChildByTag<GroundLayer>(0)));
  }
  return strips;
}

// Driving on, every strip keeps its pieces one spacing apart nearest first,
// never leaves a passed piece behind the camera for longer than a step, and
// keeps its far end ahead of the camera.
TEST_F(RecyclingStripsTest, StripsKeepTheirPiecesAheadOfTheDrivingCamera) {
  // Characters 1, 3 and 8 map to backgrounds 1, 2 and 3, so each look is driven once.
  for (const int playerType : {1, 3, 8}) {
    SCOPED_TRACE(testing::Message() << "character " << playerType);
    ChaseView view;
    auto root = BackGroundsLayer::create(playerType);
    root->setDelegate(&view);
    auto strips = recyclingStrips(*root);
    std::vector<std::size_t> counts;
    for (const auto& s : strips) counts.push_back(s.count());

    float scrolled = 0;
    // 2700 steps are 30 seconds at 90 steps a second, or about 26250 units at speed 875.
    for (int step = 0; step < 90 * 30; ++step) {
      scrolled += kDriveSpeed * kStep;
      // The camera moves before the update, so the strips judge their nearest piece by where the
      // camera is in this step.
      view.follow(scrolled);
      root->update(kStep, scrolled);
      for (std::size_t k = 0; k < strips.size(); ++k) {
        const StripRef& s = strips[k];
        ASSERT_EQ(s.count(), counts[k]) << s.name;
        for (std::size_t i = 1; i < s.count(); ++i) {
          // Compared with a tolerance because floats near 26250 are about 0.002 apart, so sums of
          // spacings round.
          ASSERT_NEAR(s.y(i) - s.y(i - 1), s.spacing, 0.01f) << s.name << " piece " << i;
        }
        ASSERT_NEAR(s.nextY() - s.y(s.count() - 1), s.spacing, 0.01f) << s.name;
        // What is nearest now has not passed below the screen.
        const engine::Vec2 seen = view.projectPosition({0, s.y(0) + s.length, s.z});
        // The piece's far end is projected, since a piece has passed only when all of it is below
        // screen y 0. An x of 0 serves every strip, because the camera looks straight along y and
        // a sideways shift does not change the screen height.
        ASSERT_GE(seen.y, 0) << s.name << " left a passed piece at step " << step;
      }
    }
    // By now every strip has cycled its pieces at least once.
    EXPECT_GT(strips[0].y(0), 20000);
    for (const auto& s : strips) EXPECT_GT(s.nextY(), scrolled + 2500) << s.name;
  }
}

// A jump of many pieces in one step moves one piece of each strip per step;
// the rest follow in the steps after.
TEST_F(RecyclingStripsTest, AJumpOfManyPiecesIsCaughtUpOnePiecePerStep) {
  ChaseView view;
  auto root = BackGroundsLayer::create(1);
  root->setDelegate(&view);
  auto* road = root->getChildByTag(1)->getChildByTag<RoadLayer>(0);
  auto* sidewalk = root->getChildByTag(2)->getChildByTag<SidewalkLayer>(0);
  const float length = road->getPieceSize().height;
  const std::vector<float> before = pieceYs(*road);
  const std::vector<float> sidewalkBefore = pieceYs(*sidewalk);

  // The camera jumps once and then stays put, so every later move is catching up and not new
  // travel.
  view.follow(12 * length);
  root->update(kStep, 12 * length);
  expectNearestMovedToTheFront(before, pieceYs(*road), length);
  expectNearestMovedToTheFront(sidewalkBefore, pieceYs(*sidewalk), sidewalk->getSpacing());

  // Starts at 1 for the move already made by the update above. The break comes before the
  // increment, so at the end steps equals the number of pieces moved. The limit of 40 ends the
  // loop should the road never settle, and the upper bound below then fails.
  int steps = 1;
  float lastNearest = road->getPiece(0)->getPositionY();
  for (; steps < 40; ++steps) {
    root->update(kStep, 12 * length);
    if (road->getPiece(0)->getPositionY() == lastNearest) break;
    lastNearest = road->getPiece(0)->getPositionY();
  }
  const int moved = steps;
  EXPECT_GE(moved, 12) << "at least the twelve pieces the camera jumped over";
  EXPECT_LE(moved, 16) << "and the few behind the screen's bottom edge";
  // Recycling keeps order and spacing, so the road is its first layout shifted by the moved
  // pieces: 13 moves of 60 would make it start at 630.
  EXPECT_THAT(pieceYs(*road), testing::ElementsAreArray(evenlySpaced(
                                  -150 + static_cast<float>(moved) * length, length, 50)));
}

TEST_F(RecyclingStripsTest, WithoutADelegateNothingEverMoves) {
  auto root = BackGroundsLayer::create(1);
  auto* road = root->getChildByTag(1)->getChildByTag<RoadLayer>(0);
  const std::vector<float> before = pieceYs(*road);
  // The scroll distance climbs to 50000, far past all 50 road pieces, so a road that recycled by
  // distance alone would show it here.
  for (int step = 1; step <= 100; ++step) root->update(kStep, 500.0f * static_cast<float>(step));
  EXPECT_EQ(pieceYs(*road), before);
}

TEST_F(RecyclingStripsTest, TheCopGoesOnceItHasBeenPassed) {
  ChaseView view;
  auto road = RoadLayer::create(1);
  road->setDelegate(&view);
  road->setCop();
  engine::Node* cop = road->getCop();
  ASSERT_NE(cop, nullptr);
  road->setCop();
  EXPECT_EQ(road->getCop(), cop) << "a second call parks no second car";
  // Counted with the car in place, so that its removal must lower the number by exactly one;
  // recycled road pieces stay children and do not change it.
  const std::size_t withCop = road->getChildrenCount();

  road->update(kStep, 0);
  EXPECT_EQ(road->getCop(), cop) << "still ahead at the start";

  float scrolled = 0;
  int removedAt = -1;
  // At most one second of driving, 875 units, is allowed for the car to be passed. The loop stops
  // at the step that removes it, and from then on the cop pointer is no longer used.
  for (int step = 0; step < 90 && removedAt < 0; ++step) {
    scrolled += kDriveSpeed * kStep;
    view.follow(scrolled);
    road->update(kStep, scrolled);
    if (!road->getCop()) removedAt = step;
  }
  ASSERT_GE(removedAt, 0);
  EXPECT_EQ(road->getChildrenCount(), withCop - 1);
  // Further steps must neither bring the car back nor remove a second child.
  for (int step = 0; step < 90; ++step) road->update(kStep, scrolled);
  EXPECT_EQ(road->getCop(), nullptr);
  EXPECT_EQ(road->getChildrenCount(), withCop - 1);
}

}  // namespace
