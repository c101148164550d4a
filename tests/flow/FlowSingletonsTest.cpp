// The game flow's singletons and the level run's guards, where a scenario would need a scene built for it.
#include <gtest/gtest.h>

#include <limits>

#include "flow/DoNotDestroyOnLoad.h"
#include "flow/GameManager.h"
#include "flow/LevelSelection.h"
#include "flow/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The first run claims the slot as soon as it is added, before a frame has passed. The second
// still reads the stored level but is disabled at once, and its component is gone after the next
// frame while its object stays.
TEST(LevelRun, ASecondLevelRunStepsAsideBeforeItStarts) {
  Engine engine;
  engine.store().setInt(keys::LevelUnlocked, 2);
  auto* first = engine.createObject("First")->addComponent<GameManager>();
  auto* second = engine.createObject("Second")->addComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(second->currentLevel(), 2);  // read either way
  EXPECT_FALSE(second->enabled());
  engine.frame(kFrame);
  EXPECT_EQ(engine.findByPath("Second")->getComponent<GameManager>(), nullptr);
  EXPECT_EQ(GameManager::Instance(), first);
}

// Destroying the holder empties the slot. If it stayed filled, the next scene's run would take
// itself for a duplicate and step aside.
TEST(LevelRun, TheNextScenesLevelRunTakesTheEmptySlot) {
  Engine engine;
  SceneObject* firstObject = engine.createObject("First");
  firstObject->addComponent<GameManager>();
  engine.destroyImmediate(firstObject);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  auto* next = engine.createObject("Next")->addComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), next);
}

TEST(LevelRun, TheGameOverSequenceCalledByNameIsOnlyBuiltNotRun) {
  Engine engine;
  auto* hud = engine.createObject("Hud")->addComponent<Canvas>();
  auto* run = engine.createObject("Run")->addComponent<GameManager>();
  run->gameplayCanvas = hud;
  engine.frame(kFrame);
  const MethodInfo* m = GameManager::staticClass().method("OnGameOver");
  ASSERT_NE(m, nullptr);
  // The call by name creates the sequence without starting it, so the canvas is still on a frame
  // later. OnLevelFail is the way that really switches the canvas off.
  m->call(run, Arg{1.0f});
  engine.frame(kFrame);
  EXPECT_TRUE(hud->enabled());
  run->OnLevelFail();
  EXPECT_FALSE(hud->enabled());
}

// Differs from the level run: the second menu stays enabled although the first keeps the slot.
// Each menu sets the time scale back to 1 when created, even the one that does not get the slot.
TEST(MainMenu, ASecondMenuNeitherReplacesTheFirstNorLeaves) {
  Engine engine;
  FreezeWorld();
  auto* first = engine.createObject("First")->addComponent<MainMenuManager>();
  EXPECT_EQ(engine.clock().timeScale(), 1);  // the menu lets the world run when created
  FreezeWorld();
  auto* second = engine.createObject("Second")->addComponent<MainMenuManager>();
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_EQ(MainMenuManager::Instance(), first);
  engine.frame(kFrame);
  EXPECT_TRUE(second->enabled());
}

TEST(MainMenu, TheBonusRaisesALowBalanceTo1000AndNeverLowersOne) {
  Engine engine;
  auto* menu = engine.createObject("Menu")->addComponent<MainMenuManager>();
  struct Case { int before, after; };
  for (Case c : {Case{0, 1000}, {-300, 1000}, {999, 1000}, {1000, 1000}, {1001, 1001}, {5492, 5492},
                 {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    engine.store().setInt(keys::Currency, c.before);
    menu->BonusReward();
    EXPECT_EQ(engine.store().getInt(keys::Currency), c.after) << c.before;
    menu->BonusReward();  // pressing again prints no cash
    EXPECT_EQ(engine.store().getInt(keys::Currency), c.after) << c.before << ", twice";
  }
}

TEST(KeptObject, ItsOwnReEnablingKeepsItAndALaterOneGoes) {
  Engine engine;
  SceneObject* keeper = engine.createObject("Keeper");
  auto* kept = keeper->addComponent<DoNotDestroyOnLoad>();
  ASSERT_EQ(DoNotDestroyOnLoad::instance(), kept);
  // Switching the object off and on enables the component again while it already holds the slot.
  // It must recognise itself there, or it would destroy its own object as a duplicate.
  keeper->SetActive(false);
  keeper->SetActive(true);
  EXPECT_EQ(engine.findByPath("Keeper"), keeper);
  EXPECT_EQ(DoNotDestroyOnLoad::instance(), kept);
  SceneObject* second = engine.createObject("Second");
  engine.createObject("Child", second);
  second->addComponent<DoNotDestroyOnLoad>();
  // The duplicate goes together with its child and without waiting for a frame.
  EXPECT_EQ(engine.findByPath("Second"), nullptr);
  EXPECT_EQ(DoNotDestroyOnLoad::instance(), kept);
  engine.destroyImmediate(keeper);
  EXPECT_EQ(DoNotDestroyOnLoad::instance(), nullptr);  // the slot is free for the next one
}

// Six entries, indices 0 to 5, all start inactive, so an active one can only have been switched on
// by the selection.
class LevelList : public ::testing::Test {
 protected:
  void SetUp() override {
    selection = engine.createObject("Select")->addComponent<LevelSelection>();
    for (int i = 0; i < 6; ++i) {
      SceneObject* entry = engine.createObject("Entry" + std::to_string(i));
      entry->SetActive(false);
      selection->levelNum.push_back(entry);
    }
  }
  int activeEntries() const {
    int n = 0;
    for (const ObjectRef& e : selection->levelNum) n += e->activeSelf();
    return n;
  }
  Engine engine;
  LevelSelection* selection = nullptr;
};

TEST_F(LevelList, AStoredLevelWithoutAnEntryIsLoggedAndShowsNone) {
  // The values lie just below the first entry, just past the last and far outside.
  for (int stored : {-1, 6, 100}) {
    engine.store().setInt(keys::LevelUnlocked, stored);
    // Emptied each round so that the count below proves exactly one line per start.
    log::clear();
    selection->onStart();
    EXPECT_EQ(activeEntries(), 0) << stored;
    ASSERT_EQ(log::lines().size(), 1u) << stored;
    EXPECT_NE(log::lines()[0].text.find("is " + std::to_string(stored) + ", but levelNum has entries 0 to 5"),
              std::string::npos);
  }
}

TEST_F(LevelList, TheStoredLevelsEntryAloneIsShown) {
  // 5 is the last index that has an entry.
  engine.store().setInt(keys::LevelUnlocked, 5);
  engine.frame(kFrame);
  EXPECT_TRUE(selection->levelNum[5]->activeSelf());
  EXPECT_EQ(activeEntries(), 1);
}

}  // namespace
}  // namespace tw::test
