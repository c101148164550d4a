#include "loot/LootGenerator.h"

#include <gtest/gtest.h>

#include <map>

#include "../flow/LogMatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Generator : public ::testing::Test {
 protected:
  Generator() {
    // A fixed seed makes the random draws, and so the counts in the distribution test, repeatable
    // from run to run.
    random::seed(3);
    log::clear();
    generator = engine.createObject("Loot")->addComponent<LootGenerator>();
    // Away from the origin on purpose: loot that took a point's position as local to the generator
    // would land 100 units off in x.
    generator->object().setPosition({100, 0, 0});
    points = engine.createObject("SpawnPoints");
    generator->mountPoints = points;
    // The lists are uneven, one template against three, so that a draw by type and a draw by
    // template give different counts.
    generator->lootTypes = {LootList{"Money", {ObjectTemplate{"Loot_Coin"}}},
                            LootList{"Other", {ObjectTemplate{"Loot_FirstAid"}, ObjectTemplate{"Loot_AmmoCrate"}, ObjectTemplate{"Loot_XPGem"}}}};
  }
  SceneObject* point(Vec3 at, float heading) {
    SceneObject* p = engine.createObject("Point", points);
    p->setPosition(at);
    p->setEulerAngles({0, heading, 0});
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  size_t spawned() const { return generator->object().childCount(); }
  Engine engine;
  LootGenerator* generator = nullptr;
  SceneObject* points = nullptr;
};

TEST_F(Generator, KeyGTwiceGivesTwoSetsAtTheSamePoints) {
  point({0, 0, 5}, 0);
  point({3, 0, 9}, 90);
  frames(1);
  Input::get().tapKey("G");
  frames(1);
  ASSERT_EQ(spawned(), 2u);
  Input::get().tapKey("G");
  frames(1);
  ASSERT_EQ(spawned(), 4u);
  // Children stand in spawning order: 0 and 1 are the first set, 2 and 3 the second, so even
  // indices belong to the point at z 5.
  for (size_t i : {0u, 2u}) EXPECT_NEAR(generator->object().child(i)->position().z, 5, 1e-4);
  for (size_t i : {1u, 3u}) EXPECT_NEAR(generator->object().child(i)->position().z, 9, 1e-4);
}

TEST_F(Generator, SpawnedLootKeepsThePointsWorldPlacementUnderTheGenerator) {
  point({3, 0, 9}, 90);
  generator->GenerateLoot();
  ASSERT_EQ(spawned(), 1u);
  SceneObject* l = generator->object().child(0);
  EXPECT_NEAR(distance(l->position(), {3, 0, 9}), 0, 1e-4);
  EXPECT_NEAR(l->eulerAngles().y, 90, 1e-3);
}

// Drawing a type first would give the coin about 800 of the 1600 and the others about 267, both
// outside the accepted range.
TEST_F(Generator, TheDrawIsUniformOverTemplatesNotTypes) {
  point({0, 0, 0}, 0);
  std::map<std::string, int> counts;
  constexpr int kSpawns = 1600;
  for (int i = 0; i < kSpawns; ++i) generator->GenerateLoot();
  for (SceneObject* l : generator->object().children()) ++counts[l->name()];
  ASSERT_EQ(counts.size(), 4u);
  // A quarter each: 400, with a standard deviation of about 17; five of them either side.
  for (auto& [name, n] : counts) {
    EXPECT_GT(n, 315) << name;
    EXPECT_LT(n, 485) << name;
  }
}

TEST_F(Generator, AnEmptyEntryKeepsItsShareOfTheDrawAndAPointThatDrawsItGetsNothing) {
  point({0, 0, 0}, 0);
  generator->lootTypes = {LootList{"Money", {ObjectTemplate{"Loot_Coin"}}}, LootList{"Unset", {ObjectTemplate{}}}};
  constexpr int kSpawns = 800;
  for (int i = 0; i < kSpawns; ++i) generator->GenerateLoot();
  // Half of the draws: 400, with a standard deviation of about 14; five of them either side.
  EXPECT_GT(spawned(), 330u);
  EXPECT_LT(spawned(), 470u);
  EXPECT_EQ(logLinesWith("Loot LootGenerator.lootTypes", "SpawnPoints/Point", "nothing is spawned there"), 1);
}

TEST_F(Generator, MountPointsWithoutChildrenAreTheOnlySpawnPoint) {
  points->setPosition({7, 0, 7});
  generator->GenerateLoot();
  ASSERT_EQ(spawned(), 1u);
  EXPECT_NEAR(distance(generator->object().child(0)->position(), {7, 0, 7}), 0, 1e-4);
}

// Searching the whole hierarchy would count the marker as well and spawn two.
TEST_F(Generator, GrandchildrenAreNotSpawnPoints) {
  SceneObject* p = point({0, 0, 0}, 0);
  engine.createObject("Marker", p);
  generator->GenerateLoot();
  EXPECT_EQ(spawned(), 1u);
}

TEST_F(Generator, NoTemplatesOrNoMountPointsSpawnNothingAndSaySoOnce) {
  point({0, 0, 0}, 0);
  generator->lootTypes = {LootList{"Empty", {}}};
  generator->GenerateLoot();
  generator->GenerateLoot();
  EXPECT_EQ(spawned(), 0u);
  EXPECT_EQ(logLinesWith("Loot LootGenerator.lootTypes", "nothing is spawned"), 1);

  // With templates back in place, the missing mount points are the one remaining reason to spawn
  // nothing.
  generator->lootTypes = {LootList{"Money", {ObjectTemplate{"Loot_Coin"}}}};
  generator->mountPoints = ObjectRef{};
  generator->GenerateLoot();
  generator->GenerateLoot();
  EXPECT_EQ(spawned(), 0u);
  EXPECT_EQ(logLinesWith("mountPoints"), 1);
}

}  // namespace
}  // namespace tw::test
