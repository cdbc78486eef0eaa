/*
 * Checks, by counting the live objects of a test class, that the engine's dictionary and array
 * share ownership of what is put in them and let go of it when it is replaced or the container is
 * destroyed, and that a lookup which finds nothing answers null.
 */
#include "engine/base/Boxed.h"

#include <gtest/gtest.h>

namespace {

// Counts how many of its kind are alive, so tests see what the containers keep.
class Probe final : public engine::Ref {
 public:
  static inline int alive = 0;
  Probe() { ++alive; }
  ~Probe() override { --alive; }
};

TEST(Boxed, ContainersKeepTheirObjectsAliveUntilReplacedOrDropped) {
  Probe::alive = 0;
  {
    auto dictionary = engine::Dictionary::create();
    auto array = engine::Array::create();
    {
      auto probe = engine::makeRef<Probe>();
      dictionary->setObject(probe, "probe");
      array->addObject(probe);
      // One reference each for the local pointer, the dictionary and the array.
      EXPECT_EQ(probe->getReferenceCount(), 3u);
    }
    EXPECT_EQ(Probe::alive, 1);
    dictionary->setObject(engine::BoxedInteger::create(7), "probe");
    EXPECT_EQ(Probe::alive, 1);  // the array still holds it
    // Destroys the array, and with it the last reference to the probe.
    array = nullptr;
    EXPECT_EQ(Probe::alive, 0);

    auto* boxed = dynamic_cast<engine::BoxedInteger*>(dictionary->objectForKey("probe"));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getValue(), 7);
    EXPECT_EQ(dictionary->objectForKey("absent"), nullptr);
  }
}

TEST(Boxed, ArrayKeepsOrderAndAnswersNoneOutOfRange) {
  auto array = engine::Array::create();
  array->addObject(engine::BoxedString::create("first"));
  array->addObject(engine::BoxedBool::create(true));
  ASSERT_EQ(array->count(), 2u);
  EXPECT_EQ(dynamic_cast<engine::BoxedString*>(array->getObjectAtIndex(0))->getValue(), "first");
  EXPECT_NE(dynamic_cast<engine::BoxedBool*>(array->getObjectAtIndex(1)), nullptr);
  EXPECT_EQ(array->getObjectAtIndex(2), nullptr);
}

}  // namespace
