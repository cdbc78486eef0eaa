/*
 * Checks a handle that hangs a child under an owner and keeps it alive: it answers the child only
 * while the two are linked, and null afterwards. One test breaks the link from outside in three
 * ways, on a fresh tree each time; the other uses the handle's own remove().
 */
#include "engine/scene/ChildRef.h"

#include <gtest/gtest.h>

namespace {

using engine::ChildRef;
using engine::Node;

// However the child leaves its owner, the handle stops answering it, and the
// child it kept lives on until the handle lets go.
TEST(ChildRef, AnswersTheChildOnlyWhileItIsAttachedToItsOwner) {
  struct Leaving {
    const char* how;
    void (*leave)(Node& owner, Node& child);
  };
  const Leaving ways[] = {
      {"removed itself", [](Node&, Node& child) { child.removeFromParent(); }},
      {"removed by tag", [](Node& owner, Node&) { owner.removeChildByTag(7); }},
      {"moved to another parent",
       [](Node& owner, Node& child) {
         // Holds the child while it has no parent, so addChild() gets a live node whatever the
         // handle does.
         engine::RefPtr<Node> keep(&child);
         owner.removeChild(&child);
         owner.getParent()->addChild(&child);
       }},
  };
  for (const Leaving& way : ways) {
    auto root = Node::create();
    auto owner = Node::create();
    root->addChild(owner);
    ChildRef<Node> handle;
    auto child = Node::create();
    // Taken before the move empties child. It can be read after the child leaves because the
    // handle keeps the node.
    Node* raw = child.get();
    handle.attach(*owner, std::move(child), 3, 7);
    ASSERT_EQ(handle.get(), raw) << way.how;
    EXPECT_EQ(owner->getChildByTag(7), raw) << "the tag stays on the node";
    EXPECT_EQ(raw->getLocalZOrder(), 3);

    way.leave(*owner, *raw);
    EXPECT_FALSE(handle) << way.how;
    EXPECT_EQ(handle.get(), nullptr) << way.how;
    EXPECT_EQ(raw->getTag(), 7) << way.how << ": still alive, held by the handle";
  }
}

TEST(ChildRef, RemoveDetachesTheChildWithCleanUpAndForgetsIt) {
  auto owner = Node::create();
  ChildRef<Node> handle;
  handle.attach(*owner, Node::create(), 0, 1);
  handle.remove();
  EXPECT_TRUE(owner->getChildren().empty());
  EXPECT_FALSE(handle);
  handle.remove();  // nothing left to remove
  EXPECT_TRUE(owner->getChildren().empty());
}

}  // namespace
