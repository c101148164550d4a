/*
 * Runs the spawner through engine frames and checks the copies it makes of a template in a
 * temporary content folder. The first frame triggers the automatic spawn, and further copies come
 * from direct calls. Results are read back by path, by the "Player" tag that riderTemplate writes,
 * and from the log, which the fixture clears before it builds the scene.
 */
#include "flow/SpawnPlayer.h"

#include <gtest/gtest.h>

#include "LogMatch.h"
#include "TempContent.h"
#include "platform/core/Engine.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class ExtraSpawn : public ::testing::Test {
 protected:
  ExtraSpawn() : files("spawn") {
    files.riderTemplate("Crate");
    log::clear();
    SceneObject* parent = engine.createObject("Parent");
    parent->setLocalEulerAngles({0, 180, 0});
    spawn = engine.createObject("Spawn", parent);
    spawn->setLocalPosition({0, 0, 4});  // world (0, 0, -4) through the turned parent
    spawn->setLocalEulerAngles({0, 45, 0});
    spawner = engine.createObject("Spawner")->addComponent<SpawnPlayer>();
    spawner->player.name = "Crate";
    spawner->spawnLocation = spawn;
  }
  // Declared before engine, so the temporary content root is in place when the engine is built and
  // is restored after the engine is gone.
  TempContent files;
  Engine engine;
  SceneObject* spawn = nullptr;
  SpawnPlayer* spawner = nullptr;
};

TEST_F(ExtraSpawn, StartPlacesACopyAtTheSpawnPointWithItsLocalAnglesAndSaysDone) {
  engine.frame(kFrame);
  SceneObject* copy = engine.findByPath("Crate");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->position().z, -4, 1e-4);
  // Under the turned parent the point's world heading is 225 degrees; the copy takes the local 45
  // as its world heading instead.
  EXPECT_TRUE(sameRotation(copy->rotation(), Quat::euler(0, 45, 0)));
  EXPECT_EQ(logLinesExactly("Done"), 1);
}

TEST_F(ExtraSpawn, DestroyPlayerRemovesTheLatestCopyAtTheFramesEnd) {
  engine.frame(kFrame);
  spawner->SpawnPlayerpoint();
  // One copy comes from the first frame, the other from the call above.
  ASSERT_EQ(engine.findAllByTag("Player").size(), 2u);
  spawner->DestroyPlayer();
  EXPECT_EQ(engine.findAllByTag("Player").size(), 2u);
  engine.frame(kFrame);
  EXPECT_EQ(engine.findAllByTag("Player").size(), 1u);
  spawner->DestroyPlayer();  // nothing left to destroy: no harm
  engine.frame(kFrame);
  EXPECT_EQ(engine.findAllByTag("Player").size(), 1u);
}

TEST_F(ExtraSpawn, AMissingTemplateIsLoggedAndSpawnsNothing) {
  spawner->player.name = "NoSuchThing";
  engine.frame(kFrame);
  EXPECT_EQ(engine.findAllByTag("Player").size(), 0u);
  EXPECT_EQ(logLinesWith("NoSuchThing"), 1);
  EXPECT_EQ(logLinesExactly("Done"), 0);
}

}  // namespace
}  // namespace tw::test
