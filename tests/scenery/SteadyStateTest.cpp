// A minute of driving through the whole scenery: after start-up no strip
// makes nodes; the building rows place their new pieces on the nodes of
// pieces passed (and on the few they keep from the start).

#include <gtest/gtest.h>

#include <set>

#include "Game/Scenery/BackGroundsLayer.h"
#include "Game/Scenery/BuildingsLayer.h"
#include "SceneryTestSupport.h"
#include "engine/base/Random.h"

namespace {

using scenery_test::kDriveSpeed;
using scenery_test::kStep;

class SteadyStateTest : public scenery_test::SceneryTest {};

struct NewNode {
  const engine::Node* node;
  bool inBuildingRow;
};

// Notes every node of the subtree not seen before, with where it was found.
void collect(engine::Node& node, std::vector<engine::RefPtr<engine::Node>>& seen,
             std::set<const engine::Node*>& known, std::vector<NewNode>& fresh) {
  for (const auto& child : node.getChildren()) {
    if (known.insert(child.get()).second) {
      // Held so that no later node can take a freed one's address.
      seen.push_back(child);
      fresh.push_back({child.get(), dynamic_cast<const BuildingsLayer*>(&node) != nullptr});
    }
    collect(*child, seen, known, fresh);
  }
}

TEST_F(SteadyStateTest, AfterStartUpTheBuildingRowsShowNewPiecesOnTheNodesOfPassedOnes) {
  constexpr int kSeconds = 60;
  for (const int playerType : {1, 2, 8}) {
    SCOPED_TRACE(testing::Message() << "character " << playerType);
    engine::SeededRandom random(static_cast<std::uint64_t>(playerType));
    engine::ScopedRandomSource scoped(random);
    scenery_test::ChaseView view;
    auto root = BackGroundsLayer::create(playerType);
    root->setDelegate(&view);
    root->setCop();

    std::vector<engine::RefPtr<engine::Node>> seen;
    std::set<const engine::Node*> known;
    std::vector<NewNode> fresh;
    collect(*root, seen, known, fresh);
    const std::size_t atStart = fresh.size();
    fresh.clear();

    int stepsThatAdded = 0;
    float scrolled = 0;
    for (int step = 0; step < 90 * kSeconds; ++step) {
      scrolled += kDriveSpeed * kStep;
      view.follow(scrolled);
      const int before = view.objectsSetCalls;
      root->update(kStep, scrolled);
      stepsThatAdded += view.objectsSetCalls - before;
      collect(*root, seen, known, fresh);
    }

    for (const NewNode& made : fresh) {
      ASSERT_TRUE(made.inBuildingRow) << "a node was made outside the building rows";
    }
    // Nodes first seen after start-up: the rows' kept ones, put to use.
    EXPECT_LE(fresh.size(), 4u * BuildingsLayer::kSparePieces);
    const double piecesPerSecond = static_cast<double>(stepsThatAdded) / kSeconds;
    RecordProperty("character" + std::to_string(playerType) + "PiecesPerSecond",
                   std::to_string(piecesPerSecond));
    std::printf(
        "character %d: %zu nodes at start, %zu first seen in %d s of driving, "
        "%.1f pieces placed a second\n",
        playerType, atStart, fresh.size(), kSeconds, piecesPerSecond);
    // Four rows of pieces at least 70 apart, driven past at 875 units a second.
    EXPECT_GT(piecesPerSecond, 1.0);
    EXPECT_LT(piecesPerSecond, 4 * kDriveSpeed / 70);
  }
}

}  // namespace
