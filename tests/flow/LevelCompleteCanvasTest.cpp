#include "flow/LevelCompleteCanvas.h"

#include <gtest/gtest.h>

#include <limits>

#include "LogMatch.h"
#include "TempContent.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class CompleteScreen : public ::testing::Test {
 protected:
  CompleteScreen() : files("complete") {
    for (const char* scene : {"MainMenu", "LevelSelection"})
      files.write(std::string("scenes/") + scene + ".json", std::string(R"({"name": ")") + scene + R"(", "objects": []})");
    rewards::clearAll();
    log::clear();
    // A fixed seed makes the drawn amounts the same in every run.
    random::seed(7);
    SceneObject* root = engine.createObject("Complete");
    root->SetActive(false);  // inactive until the level is completed
    screen = root->addComponent<LevelCompleteCanvas>();
    screen->levelCashTxt = label(root, "Level");
    screen->EarnedCashTxt = label(root, "Earned");
    screen->totalCash = label(root, "Total");
  }
  ~CompleteScreen() override { rewards::clearAll(); }
  Text* label(SceneObject* parent, const char* name) { return engine.createObject(name, parent)->addComponent<Text>(); }
  // The name must be that of a registered int field, since the lookup result is used without a
  // check.
  int stateOf(const char* field) const {
    return LevelCompleteCanvas::staticClass().field(field)->get(screen).get<int>();
  }
  // Setting a field returns an error text, and an empty one means the value was taken. This
  // replaces the random sum with a known one.
  void setTotal(int sum) {
    ReadContext ctx;
    ASSERT_TRUE(LevelCompleteCanvas::staticClass().field("totalCashSum")->set(screen, sum, ctx).empty());
  }
  void show() {
    screen->object().SetActive(true);
    engine.frame(kFrame);
  }
  int balance() { return engine.store().getInt(keys::Currency); }

  TempContent files;
  Engine engine;
  LevelCompleteCanvas* screen = nullptr;
};

TEST_F(CompleteScreen, ShowingItPaysTwoAmountsAndShowsThemAndTheirSum) {
  show();
  int level = stateOf("levelCash"), earned = stateOf("EarnedCash");
  EXPECT_EQ(screen->levelCashTxt->text, std::to_string(level));
  EXPECT_EQ(screen->EarnedCashTxt->text, std::to_string(earned));
  EXPECT_EQ(screen->totalCash->text, std::to_string(level + earned));
  EXPECT_EQ(stateOf("totalCashSum"), level + earned);
  EXPECT_EQ(balance(), level + earned);
}

// Each call draws two amounts, so 8000 draws cover 900 possible values, and with the fixed seed
// the outcome does not vary. The starting bounds lie outside the range, so both ends must really
// be drawn.
TEST_F(CompleteScreen, AmountsAreWholeNumbersFrom100To999) {
  int lowest = 1000, highest = 0;
  for (int i = 0; i < 4000; ++i) {
    screen->TotalCash();
    for (int v : {stateOf("levelCash"), stateOf("EarnedCash")}) {
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
  }
  EXPECT_EQ(lowest, 100);
  EXPECT_EQ(highest, 999);
}

// FreezeWorld stops time and silences the audio; starting the screen undoes only the first.
TEST_F(CompleteScreen, StartLetsTheWorldMoveAgainButLeavesTheAudioMuted) {
  FreezeWorld();
  show();
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1);
  EXPECT_FLOAT_EQ(engine.listener().volume, 0);
  EXPECT_TRUE(engine.listener().paused);
}

TEST_F(CompleteScreen, EachDoubleCashRewardDoublesTheSumAndPaysTheNewValue) {
  show();
  engine.store().setInt(keys::Currency, 0);
  // The first reward turns 500 into 1000 and pays 1000, the second turns that into 2000 and pays
  // 2000, which makes 3000 in all. The whole new sum is paid, not just the difference.
  setTotal(500);
  AdsManager::RewardDoubleCash.raise();
  EXPECT_EQ(screen->totalCash->text, "1000");
  EXPECT_EQ(balance(), 1000);
  AdsManager::RewardDoubleCash.raise();
  EXPECT_EQ(screen->totalCash->text, "2000");
  EXPECT_EQ(balance(), 3000);
}

// Twenty-one rewards on a sum of 1000 once wrapped the stored balance to -100665296: sums and balance stop at the top.
TEST_F(CompleteScreen, RepeatedDoublingStopsAtTheLargestBalanceInsteadOfWrapping) {
  show();
  setTotal(1000);
  engine.store().setInt(keys::Currency, 0);
  for (int i = 0; i < 21; ++i) AdsManager::RewardDoubleCash.raise();
  EXPECT_EQ(stateOf("totalCashSum"), 2097152000);  // 1000 doubled 21 times still fits
  // The payments 2000, 4000 and so on up to 2097152000 add up to 4194302000, almost twice what an
  // int holds.
  EXPECT_EQ(balance(), std::numeric_limits<int>::max());
  AdsManager::RewardDoubleCash.raise();  // the sum itself would pass the top now
  EXPECT_EQ(stateOf("totalCashSum"), std::numeric_limits<int>::max());
  EXPECT_EQ(screen->totalCash->text, std::to_string(std::numeric_limits<int>::max()));
  EXPECT_EQ(balance(), std::numeric_limits<int>::max());
}

// Showing the screen has already paid the sum once, and the reward pays the doubled sum on top: 1
// + 2 = 3.
TEST_F(CompleteScreen, OneRewardMakesTheWholePaymentThreeTimesTheFirstSum) {
  show();
  int sum = stateOf("totalCashSum");
  AdsManager::RewardDoubleCash.raise();
  EXPECT_EQ(balance(), 3 * sum);
}

// Destroying the screen must end its subscription, or the event would call into an object that no
// longer exists.
TEST_F(CompleteScreen, AGoneScreenIsPaidNothing) {
  show();
  int paid = balance();
  EXPECT_EQ(AdsManager::RewardDoubleCash.subscribers(), 1u);
  engine.destroyImmediate(&screen->object());
  EXPECT_EQ(AdsManager::RewardDoubleCash.subscribers(), 0u);
  AdsManager::RewardDoubleCash.raise();
  EXPECT_EQ(balance(), paid);
}

TEST_F(CompleteScreen, NextAndRestartLeadToLevelSelectionAndMainMenuToTheMenu) {
  const std::pair<const char*, const char*> buttons[] = {
      {"OnNextLevel", "LevelSelection"}, {"OnRestart", "LevelSelection"}, {"OnMainMenu", "MainMenu"}};
  for (const auto& [operation, scene] : buttons) {
    SCOPED_TRACE(operation);
    // A new screen for each button, without labels: the operations must work with none assigned.
    // They are called by name and only ask for the scene, which the next frame loads.
    auto* s = engine.createObject("Screen")->addComponent<LevelCompleteCanvas>();
    LevelCompleteCanvas::staticClass().method(operation)->call(s, {});
    engine.frame(kFrame);
    EXPECT_EQ(engine.sceneName(), scene);
  }
}

TEST_F(CompleteScreen, NoAdServiceMeansNoRequestAndALogLine) {
  show();
  screen->On2xRewardedVideo();
  EXPECT_EQ(logLinesWith("no ad service"), 1);
}

}  // namespace
}  // namespace tw::test
