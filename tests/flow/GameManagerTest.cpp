#include <gtest/gtest.h>

#include "../platform/core/Probe.h"
#include "LevelRunParts.h"
#include "flow/GameManager.h"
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

// Once the level is won (a level-ending drop-off, a scheduled completion) no fail can lose it: a catch or the
// clock running out in the wait before the complete screen shows nothing.
TEST(GameManager, AWonLevelCannotBeLost) {
  log::setEcho(false);
  Engine engine;
  struct Case { const char* name; void (*win)(GameManager&); bool lost; };
  for (Case c : {Case{"playing", [](GameManager&) {}, true},
                 {"won at a drop-off", [](GameManager& g) { g.OnLevelWon(); }, false},
                 {"completion scheduled", [](GameManager& g) { g.LateCallLevelCmplt(10); }, false}}) {
    SCOPED_TRACE(c.name);
    SceneObject* level = engine.createObject("Level");
    GameManager* run = makeLevelRun(engine, level);
    run->gameComplete = engine.createObject("Complete", level);
    run->gameComplete->SetActive(false);
    engine.frame(1.0 / 60);
    c.win(*run);
    run->OnLevelFail();
    for (int i = 0; i < 70; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(run->gameOverCanvas->enabled(), c.lost);
    EXPECT_EQ(run->gameplayCanvas->enabled(), !c.lost);
    EXPECT_EQ(run->levelWon(), !c.lost);
    engine.destroy(level);
    engine.frame(1.0 / 60);
  }
  log::setEcho(true);
}

}  // namespace
}  // namespace tw::test
