// Every registered class, built with its defaults on an object of its own, lives through enabling, two
// frames and destruction without a crash or a sanitizer report: what scene data can name, the engine can
// run. A class that needs a reference it was not given says so in the log and does nothing.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace tw::test {
namespace {

TEST(LinkAll, EveryRegisteredClassLivesThroughAFrameWithItsDefaults) {
  log::setEcho(false);
  int built = 0;
  for (const ClassInfo* cls : reflection::all()) {
    if (!cls->create) continue;  // abstract classes and records
    SCOPED_TRACE(cls->name);
    Engine engine;
    SceneObject* o = engine.createObject("LinkAll_" + cls->name);
    const ObjectId id = o->id();
    ASSERT_NE(o->addComponent(*cls), nullptr);
    engine.frame(1.0 / 60);
    engine.frame(0.05);
    engine.destroy(engine.object(id));  // some classes remove their own object (a timed self-destroy of 0 s)
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.object(id), nullptr);
    ++built;
  }
  log::setEcho(true);
  EXPECT_GT(built, 50) << "the registry lists the game's and the engine's classes";
}

}  // namespace
}  // namespace tw::test
