#include <gtest/gtest.h>

#include "../platform/core/Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

namespace tw::test {
namespace {

// The designer's start list runs twice at the start of a level (once before the world resumes, once after
// the first-run help is written), so its bindings must tolerate it; a change to once is a change of rules.
TEST(GameManager, TheStartListRunsTwiceAtTheStartOfALevel) {
  log::setEcho(false);
  Engine engine;
  BuildResult r = buildScene(json::parse(R"({"name": "L", "objects": [
    {"name": "GameManager", "components": [{"type": "GameManager",
      "onStartEvnt": [{"target": "Probe", "call": "TestProbe.Add", "arg": 1}]}]},
    {"name": "Probe", "components": [{"type": "TestProbe"}]}
  ]})"), "L.json", "L");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  engine.switchScene("L", -1, r.roots);
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.findByPath("Probe")->getComponent<TestProbe>()->count, 2);
  log::setEcho(true);
}

}  // namespace
}  // namespace tw::test
