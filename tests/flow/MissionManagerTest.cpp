#include "flow/MissionManager.h"

#include <gtest/gtest.h>

#include "LevelRunParts.h"
#include "LogMatch.h"
#include "TempContent.h"
#include "actors/PlayerControls.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Three riders in the bank, a spawn point turned through its parent only.
class MissionStart : public ::testing::Test {
 protected:
  MissionStart() : files("mission") {
    for (const char* r : {"RiderA", "RiderB", "RiderC"}) files.riderTemplate(r);
    writeBank(R"({"type": "PlayerBank", "players": [
      {"playerObject": "RiderA"}, {"playerObject": "RiderB", "price": 9000}, {"playerObject": "RiderC"}]})");
    log::clear();
    SceneObject* parent = engine.createObject("SpawnParent");
    parent->setPosition({10, 0, 5});
    // The quarter turn sends the spawn point's local z to world x: (0, 1, 2) becomes (2, 1, 0),
    // and adding (10, 0, 5) gives (12, 1, 5).
    parent->setLocalEulerAngles({0, 90, 0});
    spawn = engine.createObject("Spawn", parent);
    spawn->setLocalPosition({0, 1, 2});
  }
  void writeBank(const std::string& text) { files.write("assets/PlayerBank.json", text); }
  MissionManager* mission() {
    auto* m = engine.createObject("Mission")->addComponent<MissionManager>();
    // Setting this after the component is added is early enough, as the spawn waits for the next
    // frame.
    m->spawnLocation = spawn;
    return m;
  }

  TempContent files;
  Engine engine;
  SceneObject* spawn = nullptr;
};

TEST_F(MissionStart, SpawnsTheStoredRiderAtTheSpawnPointAtStart) {
  engine.store().setInt(keys::SelectedPlayerCarIndex, 1);
  MissionManager* m = mission();
  EXPECT_EQ(engine.findByPath("RiderB"), nullptr);
  engine.frame(kFrame);
  SceneObject* rider = engine.findByPath("RiderB");
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(m->player.get(), rider);
  // The rider is a root object and not a child of the spawn point, so later moves of that point do
  // not carry it along.
  EXPECT_EQ(rider->parent(), nullptr);
  Vec3 p = rider->position(), want = spawn->position();  // (12, 1, 5)
  EXPECT_NEAR(p.x, want.x, 1e-4);
  EXPECT_NEAR(p.y, want.y, 1e-4);
  EXPECT_NEAR(p.z, want.z, 1e-4);
}

TEST_F(MissionStart, TheRiderTakesTheSpawnPointsLocalAnglesNotItsWorldRotation) {
  // The spawn point's world turn is now 30 + 90 = 120 degrees about y, while the rider is expected
  // at 30.
  spawn->setLocalEulerAngles({0, 30, 0});
  MissionManager* m = mission();
  engine.frame(kFrame);
  ASSERT_TRUE(m->player);
  EXPECT_TRUE(sameRotation(m->player->rotation(), Quat::euler(0, 30, 0)));
  EXPECT_FALSE(sameRotation(m->player->rotation(), spawn->rotation()));  // the parent's 90 are left out
}

TEST_F(MissionStart, AFreshStoreSpawnsTheFirstRider) {
  mission();
  engine.frame(kFrame);
  EXPECT_NE(engine.findByPath("RiderA"), nullptr);
}

TEST_F(MissionStart, ARiderIndexOutsideTheBankIsLoggedAndTheFirstRiderSpawns) {
  // Three riders have indexes 0 to 2, so these values are one step past either end.
  for (int index : {3, -1}) {
    SCOPED_TRACE(index);
    log::clear();
    engine.store().setInt(keys::SelectedPlayerCarIndex, index);
    MissionManager* m = mission();
    engine.frame(kFrame);
    ASSERT_TRUE(m->player);
    EXPECT_EQ(m->player->name(), "RiderA");
    EXPECT_EQ(logLinesWith("Mission MissionManager", std::to_string(index), "outside the rider bank (3 riders)"), 1);
    // The rider has no parent, so destroying the mission would leave it behind for the next
    // round's search and spawn.
    engine.destroyImmediate(m->player.get());
    engine.destroyImmediate(&m->object());
  }
}

TEST_F(MissionStart, AMissingBankIsLoggedAndNothingSpawns) {
  std::filesystem::remove(content::assetPath("PlayerBank"));
  MissionManager* m = mission();
  engine.frame(kFrame);
  EXPECT_FALSE(m->player);
  EXPECT_EQ(logLinesWith("the rider bank \"PlayerBank\" is missing"), 1);
}

TEST_F(MissionStart, ABankOfAnotherTypeIsLoggedAndTriedAgainLater) {
  writeBank(R"({"type": "NotABank"})");
  // The failed load is not remembered: once the file is corrected, the next call reads it and
  // returns a bank.
  EXPECT_EQ(PlayerBank::Instance(), nullptr);
  EXPECT_EQ(logLinesWith("PlayerBank.json", "NotABank"), 1);
  writeBank(R"({"type": "PlayerBank", "players": [{"playerObject": "RiderC"}]})");
  ASSERT_NE(PlayerBank::Instance(), nullptr);
  EXPECT_EQ(PlayerBank::Instance()->players.at(0).playerObject.name, "RiderC");
}

TEST_F(MissionStart, AnEmptyBankIsLoggedAndNothingSpawns) {
  // A bank that loads but has no riders gets its own message, and there is no first rider to fall
  // back on.
  writeBank(R"({"type": "PlayerBank", "players": []})");
  MissionManager* m = mission();
  engine.frame(kFrame);
  EXPECT_FALSE(m->player);
  EXPECT_EQ(logLinesWith("lists no riders"), 1);
}

TEST_F(MissionStart, RecordDefaultsMatchTheDesignersBank) {
  // Only the template is named, so the three values checked below come from the record's defaults.
  writeBank(R"({"type": "PlayerBank", "players": [{"playerObject": "RiderA"}]})");
  ASSERT_NE(PlayerBank::Instance(), nullptr);
  const PlayerEntry& e = PlayerBank::Instance()->players.at(0);
  EXPECT_FALSE(e.unlocked);
  EXPECT_FLOAT_EQ(e.maxHealth, 180);
  EXPECT_EQ(e.price, 50000);
}

TEST_F(MissionStart, CrashIntroAndPlayToggleBackToTheStartingState) {
  MissionManager* m = mission();
  SceneObject* anim = engine.createObject("CrashAnim");
  anim->SetActive(false);
  m->crashAnimation = anim;
  // No frame runs in this test, so nothing is spawned and a plain object stands in for the rider.
  m->player = engine.createObject("Rider");
  m->crashedHeli = engine.createObject("Heli");
  m->firstAidBox = engine.createObject("Box");
  // Reads the four flags in a fixed order: intro, rider, helicopter, first-aid box. The expected
  // lists below depend on that order.
  auto state = [&] {
    return std::vector<bool>{anim->activeSelf(), m->player->activeSelf(), m->crashedHeli->activeSelf(),
                             m->firstAidBox->activeSelf()};
  };
  const std::vector<bool> playing{false, true, true, true};
  ASSERT_EQ(state(), playing);
  m->OnLevel_1_CrahAnim();
  // The exact opposite of the playing state: the intro shows alone, and the second call has to
  // undo all four changes.
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false}));
  m->OnLevel_1_GamePlay();
  EXPECT_EQ(state(), playing);
}

// The level's own time rule: the rider's countdown running out runs onTimeUp once (the variants bind the level
// run's fail to it) while the level is still to be won; a won level, or a mission without the rule, loses nothing.
TEST_F(MissionStart, RunningOutOfTimeRunsTheLevelsOwnRuleOnceUnlessTheLevelIsWon) {
  struct Case { const char* name; bool rule, won, lost; };
  for (Case c : {Case{"playing", true, false, true}, {"won first", true, true, false}, {"no rule", false, false, false}}) {
    SCOPED_TRACE(c.name);
    SceneObject* level = engine.createObject("Level");
    GameManager* run = makeLevelRun(engine, level);
    auto* m = engine.createObject("Mission", level)->addComponent<MissionManager>();
    EventEntry fail;
    fail.target = &run->object();
    ASSERT_TRUE(resolveCall("GameManager.OnLevelFail", fail.cls, fail.method).empty());
    if (c.rule) m->onTimeUp.add(fail);
    auto* vitals = engine.createObject("Rider", level)->addComponent<PlayerControls>();
    vitals->totalTime = 0.01f;
    m->player = &vitals->object();
    if (c.won) run->OnLevelWon();
    for (int i = 0; i < 70; ++i) engine.frame(kFrame);  // out of time, and the fail's 1 s to the screen
    EXPECT_EQ(m->timeUp(), c.lost);
    EXPECT_EQ(run->gameOverCanvas->enabled(), c.lost);
    EXPECT_EQ(run->gameplayCanvas->enabled(), !c.lost);
    ResumeWorld();
    engine.destroy(level);
    engine.frame(kFrame);
  }
}

}  // namespace
}  // namespace tw::test
