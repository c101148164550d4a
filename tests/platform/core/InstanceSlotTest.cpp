// The instance slot: the first claim holds it, only its holder empties it, and it reads empty once the holder is gone.
#include "platform/core/InstanceSlot.h"

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"

namespace tw::test {
namespace {

TEST(InstanceSlot, TheFirstClaimHoldsItUntilItsHolderGoes) {
  Engine engine;
  TestProbe* first = engine.createObject("First")->addComponent<TestProbe>();
  TestProbe* second = engine.createObject("Second")->addComponent<TestProbe>();
  InstanceSlot<TestProbe> slot;
  EXPECT_FALSE(slot);
  EXPECT_TRUE(slot.claim(first));
  EXPECT_TRUE(slot.claim(first)) << "its holder claiming again still holds it";
  EXPECT_FALSE(slot.claim(second));
  slot.release(second);
  EXPECT_EQ(slot.get(), first) << "only the holder empties the slot";
  engine.destroyImmediate(&first->object());
  EXPECT_FALSE(slot) << "a destroyed holder leaves the slot empty";
  EXPECT_TRUE(slot.claim(second));
}

}  // namespace
}  // namespace tw::test
