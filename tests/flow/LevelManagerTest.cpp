#include "flow/LevelManager.h"

#include <gtest/gtest.h>

#include "LogMatch.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class LevelSetUp : public ::testing::Test {
 protected:
  void SetUp() override { log::clear(); }
  // A manager with `count` inactive variants, created but not started yet.
  LevelManager* manager(int count, const char* name = "Levels") {
    SceneObject* root = engine.createObject(name);
    // Switched off before the component is added, so the manager does not wake until the test
    // activates the root.
    root->SetActive(false);
    auto* m = root->addComponent<LevelManager>();
    for (int i = 0; i < count; ++i) {
      SceneObject* v = engine.createObject("Level" + std::to_string(i), root);
      // The variant's own flag must be off as well: activeVariants() reads activeSelf(), which an
      // inactive root does not change.
      v->SetActive(false);
      m->levels.push_back(v);
    }
    return m;
  }
  // Gives the indexes of the variants that are on and skips empty entries, so {0} means the first
  // alone is open and {} means none is.
  static std::vector<int> activeVariants(const LevelManager& m) {
    std::vector<int> on;
    for (size_t i = 0; i < m.levels.size(); ++i)
      if (m.levels[i] && m.levels[i]->activeSelf()) on.push_back(int(i));
    return on;
  }
  Engine engine;
};

struct VariantCase {
  // Zero or more is written to the store; -1 leaves the key absent, which is not the same as
  // storing -1.
  int stored;      // "LevelUnlocked", -1 for a fresh store
  bool testMode;
  // Goes into levelNum. In the row {2, false, 4, 2} it is 4, yet variant 2 opens, because the
  // stored level decides outside test mode.
  int designerLevel;
  int expected;
};

TEST_F(LevelSetUp, OpensTheVariantOfTheStoredLevelUnlessInTestMode) {
  const VariantCase cases[] = {
      {-1, false, 3, 0},  // fresh store: the first level
      {2, false, 4, 2},   // the stored level wins over the designer's number
      {5, false, 0, 5},
      {1, true, 4, 4},    // test mode keeps the designer's number whatever the store holds
      {-1, true, 3, 3},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.testMode ? ", test mode" : ""));
    // The rows share one engine, so a level stored by the row before would otherwise reach the
    // fresh-store rows.
    engine.store().clear();
    if (c.stored >= 0) engine.store().setInt(keys::LevelUnlocked, c.stored);
    LevelManager* m = manager(6);
    m->testMode = c.testMode;
    m->levelNum = c.designerLevel;
    m->object().SetActive(true);
    EXPECT_TRUE(activeVariants(*m).empty()) << "nothing opens before the start";
    engine.frame(kFrame);
    EXPECT_EQ(activeVariants(*m), std::vector<int>{c.expected});
    // Frees the instance slot; otherwise the next row's manager would count as a second one and
    // open nothing.
    engine.destroyImmediate(&m->object());
  }
}

TEST_F(LevelSetUp, AMissingVariantIsLoggedAndTheFirstEntryOpens) {
  // Six variants have indexes 0 to 5, so 7 is past the end and entry 0 opens in its place.
  engine.store().setInt(keys::LevelUnlocked, 7);
  LevelManager* m = manager(6);
  m->object().SetActive(true);
  engine.frame(kFrame);
  EXPECT_EQ(activeVariants(*m), std::vector<int>{0});
  EXPECT_EQ(logLinesWith("Levels LevelManager.levels", "index 7", "entry 0 is opened"), 1);
}

TEST_F(LevelSetUp, AnEmptyEntryCountsAsMissing) {
  engine.store().setInt(keys::LevelUnlocked, 2);
  LevelManager* m = manager(6);
  // The list keeps its six entries but entry 2 now reads empty, so an index inside the range can
  // still be missing.
  engine.destroyImmediate(m->levels[2].get());
  m->object().SetActive(true);
  engine.frame(kFrame);
  EXPECT_EQ(activeVariants(*m), std::vector<int>{0});
  EXPECT_EQ(logLinesWith("index 2"), 1);
}

TEST_F(LevelSetUp, NoVariantsAtAllOpensNothingWithoutACrash) {
  engine.store().setInt(keys::LevelUnlocked, 1);
  LevelManager* m = manager(0);
  m->object().SetActive(true);
  engine.frame(kFrame);
  // With an empty list there is no entry 0 to fall back on, and the same single log line has to
  // say so.
  EXPECT_EQ(logLinesWith("index 1", "no entry 0"), 1);
}

TEST_F(LevelSetUp, ASecondManagerNeverOpensALevelAndGoesAway) {
  LevelManager* first = manager(6, "First");
  LevelManager* second = manager(6, "Second");
  second->testMode = true;
  // Test mode with level 3 would open the second manager's own variant 3 if it got as far as
  // choosing one.
  second->levelNum = 3;
  first->object().SetActive(true);
  // The slot is filled on activation, before any frame has run.
  EXPECT_EQ(LevelManager::instance.get(), first);
  second->object().SetActive(true);
  // Kept from before the frame, because the second manager is destroyed during it and its id then
  // finds nothing.
  ComponentId secondId = second->id();
  SceneObject* secondLevel3 = second->levels[3].get();
  engine.frame(kFrame);
  EXPECT_EQ(activeVariants(*first), std::vector<int>{0});
  EXPECT_FALSE(secondLevel3->activeSelf());
  EXPECT_EQ(engine.component(secondId), nullptr);
  // The second recorded itself before it went, so the slot reads empty now.
  EXPECT_FALSE(LevelManager::instance);
}

TEST_F(LevelSetUp, TheSlotIsFreeForTheNextScenesManager) {
  LevelManager* m = manager(6);
  m->object().SetActive(true);
  EXPECT_TRUE(LevelManager::instance);
  engine.destroyImmediate(&m->object());
  EXPECT_FALSE(LevelManager::instance);
  LevelManager* next = manager(6, "Next");
  next->object().SetActive(true);
  EXPECT_EQ(LevelManager::instance.get(), next);
  engine.frame(kFrame);
  EXPECT_EQ(activeVariants(*next), std::vector<int>{0});
}

}  // namespace
}  // namespace tw::test
