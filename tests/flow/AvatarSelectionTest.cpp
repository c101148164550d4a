#include "flow/AvatarSelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "LogMatch.h"
#include "TempContent.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A rider screen of three riders, A (shown first), B and C, priced 0, 5000 and 10000.
class RiderScreen : public ::testing::Test {
 protected:
  // The root is switched off before the component is added, so the screen does not start until
  // open(). The empty Levels scene gives the selecting tests something real to load.
  RiderScreen() : files("riders") {
    files.write("scenes/Levels.json", R"({"name": "Levels", "objects": []})");
    rewards::clearAll();
    log::clear();
    SceneObject* root = engine.createObject("Screen");
    root->SetActive(false);
    screen = root->addComponent<AvatarSelection>();
    for (const char* name : {"A", "B", "C"}) {
      screen->rider.push_back(engine.createObject(name, root));
      screen->playerDetailTxt.push_back(engine.createObject(std::string(name) + "Detail", root));
    }
    screen->playerPrice = {0, 5000, 10000};
    screen->currency = label(root, "Balance");
    screen->priceTxt = label(root, "Price");
    screen->unlockCounterTxt = label(root, "Videos");
    for (auto* ref : {&screen->lockSign, &screen->unlockBtn, &screen->buyBtn, &screen->selectBtn,
                      &screen->avatarPrice, &screen->outOfCash})
      *ref = engine.createObject("Control", root);
    screen->outOfCash->SetActive(false);
  }
  // A destructor's body runs before the members are destroyed, so the handlers are dropped while
  // the engine and the screen still exist.
  ~RiderScreen() override { rewards::clearAll(); }
  Text* label(SceneObject* parent, const char* name) {
    return engine.createObject(name, parent)->addComponent<Text>();
  }
  // Store values that the start should see must be written before this call, since starting the
  // screen already pays the starting cash and marks the first rider owned.
  void open() {
    screen->object().SetActive(true);
    engine.frame(kFrame);
  }
  SettingsStore& store() { return engine.store(); }
  // Joins the names of the riders whose object and detail panel are both active. One letter
  // therefore means exactly one complete rider, "AB" would mean two at once, and an empty string
  // means none or a rider without its panel.
  std::string shown() const {
    std::string out;
    for (size_t i = 0; i < screen->rider.size(); ++i)
      if (screen->rider[i]->activeSelf() && i < screen->playerDetailTxt.size() && screen->playerDetailTxt[i]->activeSelf())
        out += screen->rider[i]->name();
    return out;
  }
  // Which controls are up: "select" for an owned rider, "lock" for one not owned.
  std::string controls() const {
    bool lockSet = screen->lockSign->activeSelf() && screen->unlockBtn->activeSelf() && screen->buyBtn->activeSelf() &&
                   screen->avatarPrice->activeSelf();
    // Not simply the opposite of lockSet: with some of the four controls up and others down, both
    // are false and the answer is "mixed", which fails either expectation.
    bool lockNone = !screen->lockSign->activeSelf() && !screen->unlockBtn->activeSelf() &&
                    !screen->buyBtn->activeSelf() && !screen->avatarPrice->activeSelf();
    if (screen->selectBtn->activeSelf() && lockNone) return "select";
    if (!screen->selectBtn->activeSelf() && lockSet) return "lock";
    return "mixed";
  }

  // Declared before the engine so that it is destroyed after it; the scene files outlast
  // everything that may load them.
  TempContent files;
  Engine engine;
  AvatarSelection* screen = nullptr;
};

TEST_F(RiderScreen, AFreshStoreStartsWithTenThousandAndTheFirstRiderOwned) {
  open();
  EXPECT_EQ(store().getInt(keys::Currency), 10000);
  EXPECT_EQ(screen->currency->text, "10000");
  EXPECT_EQ(shown(), "A");
  EXPECT_EQ(store().getInt("AOwned"), 1);
  EXPECT_EQ(controls(), "select");
  EXPECT_EQ(logLinesExactly("Rider Name: A"), 1);
  screen->RightKey();
  EXPECT_EQ(controls(), "lock");
  // A rider not owned starts with ten videos to go, and the count is already in the store when the
  // rider is first shown.
  EXPECT_EQ(store().getInt("BPlayerUnlockCounter"), 10);
  EXPECT_EQ(screen->unlockCounterTxt->text, "10");
  EXPECT_EQ(screen->priceTxt->text, "5000");
  EXPECT_EQ(logLinesExactly("Rider Name: B"), 1);
}

// The start is added once per store, whatever wrote the balance first; later starts change nothing.
TEST_F(RiderScreen, TheStartIsAddedOncePerStoreOnTopOfWhatCameBefore) {
  struct Case {
    const char* what;
    std::optional<int> balance;  // written before the screen first starts
    int startGiven;              // the remembered start
    int shown;
  };
  // The start is 10000, so 1000 becomes 11000. A remembered start leaves 0 and 250 as they are,
  // which keeps a spent balance from being refilled. The largest int less 5 has no room for 10000
  // and stops at the largest int.
  const Case cases[] = {
      {"a fresh store", std::nullopt, 0, 10000},
      {"a bonus pressed first", 1000, 0, 11000},
      {"a balance spent to zero", 0, 1, 0},
      {"a balance written since the start", 250, 1, 250},
      {"a balance at the top", std::numeric_limits<int>::max() - 5, 0, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().clear();
    if (c.balance) store().setInt(keys::Currency, *c.balance);
    if (c.startGiven) store().setInt(keys::StartingCashGiven, c.startGiven);
    // Called directly on the inactive screen, so one screen can start over and over against a
    // store cleared for each case.
    screen->onStart();
    EXPECT_EQ(store().getInt(keys::Currency), c.shown);
    EXPECT_EQ(store().getInt(keys::StartingCashGiven), 1);
    screen->onStart();  // the screen opened again
    EXPECT_EQ(store().getInt(keys::Currency), c.shown);
    rewards::clearAll();
  }
}

// The store is written behind the screen's back, so the label has to be read again each frame and
// not only after a purchase.
TEST_F(RiderScreen, TheBalanceLabelFollowsTheStoreEveryFrame) {
  open();
  store().setInt(keys::Currency, 777);
  engine.frame(kFrame);
  EXPECT_EQ(screen->currency->text, "777");
}

TEST_F(RiderScreen, BrowsingWrapsAroundAndShowsOneRiderWithItsPanel) {
  open();
  // From A the steps pass B and C, wrap forward to A, then wrap backward to C and on to B, so both
  // ends of the list are crossed.
  const std::pair<char, const char*> steps[] = {{'R', "B"}, {'R', "C"}, {'R', "A"}, {'L', "C"}, {'L', "B"}};
  for (const auto& [key, expected] : steps) {
    if (key == 'R') screen->RightKey();
    else screen->OnLeftKey();
    EXPECT_EQ(shown(), expected);
  }
}

TEST_F(RiderScreen, TheDesignersFirstRiderIsShownAndOwned) {
  // The index counts from zero, so 2 is C. Ownership goes to the rider shown first, not to the
  // first in the list, and A stays unowned.
  screen->playerIndex = 2;
  open();
  EXPECT_EQ(shown(), "C");
  EXPECT_EQ(store().getInt("COwned"), 1);
  EXPECT_EQ(store().getInt("AOwned"), 0);
}

TEST_F(RiderScreen, APriceEqualToTheBalanceIsAccepted) {
  open();
  screen->RightKey();
  screen->RightKey();  // C, 10000
  // The fresh store's 10000 is exactly C's price, so the purchase leaves 0 and must not raise the
  // out of cash sign.
  screen->BuyPlayer();
  EXPECT_EQ(store().getInt(keys::Currency), 0);
  EXPECT_EQ(store().getInt("COwned"), 1);
  EXPECT_EQ(controls(), "select");
  EXPECT_FALSE(screen->outOfCash->activeSelf());
}

TEST_F(RiderScreen, APriceOneAboveTheBalanceShowsOutOfCashAndChangesNothing) {
  // Without this mark, opening would add 10000 to the 9999 and C could be bought.
  store().setInt(keys::StartingCashGiven, 1);  // the start was paid long ago
  store().setInt(keys::Currency, 9999);
  open();
  screen->OnLeftKey();  // C, 10000
  screen->BuyPlayer();
  EXPECT_TRUE(screen->outOfCash->activeSelf());
  EXPECT_EQ(store().getInt(keys::Currency), 9999);
  EXPECT_EQ(store().getInt("COwned"), 0);
  EXPECT_EQ(controls(), "lock");
}

// Nine rewards count from 10 down to 1 with the rider still locked. The tenth sets the owned mark
// and leaves the counter at 1, so 0 is never stored here.
TEST_F(RiderScreen, TenEarnedVideosUnlockARiderAndTheCounterStaysAtOne) {
  open();
  screen->RightKey();  // B
  for (int i = 1; i <= 9; ++i) {
    AdsManager::RewardUnlock.raise();
    EXPECT_EQ(store().getInt("BPlayerUnlockCounter"), 10 - i);
    EXPECT_EQ(screen->unlockCounterTxt->text, std::to_string(10 - i));
    EXPECT_EQ(controls(), "lock");
  }
  AdsManager::RewardUnlock.raise();
  EXPECT_EQ(store().getInt("BOwned"), 1);
  EXPECT_EQ(store().getInt("BPlayerUnlockCounter"), 1);
  EXPECT_EQ(controls(), "select");
}

// The reward carries no rider with it: it counts for whichever one is on screen when the event is
// raised, so browsing on redirects the next reward.
TEST_F(RiderScreen, ARewardPaysTheRiderShownWhenItArrives) {
  open();
  screen->RightKey();
  AdsManager::RewardUnlock.raise();  // B: 9
  screen->RightKey();
  AdsManager::RewardUnlock.raise();  // C: 9
  AdsManager::RewardUnlock.raise();  // C: 8
  EXPECT_EQ(store().getInt("BPlayerUnlockCounter"), 9);
  EXPECT_EQ(store().getInt("CPlayerUnlockCounter"), 8);
}

// Only a stored 1 counts as owned, not just a value other than zero. The refused selection neither
// stores an index nor queues a scene.
TEST_F(RiderScreen, AStoredOwnedValueOfTwoIsNotOwned) {
  store().setInt("BOwned", 2);
  open();
  screen->RightKey();
  EXPECT_EQ(controls(), "lock");
  screen->SelectPlayer("Levels");
  EXPECT_FALSE(store().has(keys::SelectedPlayerCarIndex));
  EXPECT_FALSE(engine.scenes().pending());
}

TEST_F(RiderScreen, SelectingAnOwnedRiderStoresItsIndexThenLoadsTheScene) {
  store().setInt("COwned", 1);
  open();
  screen->OnLeftKey();  // C
  screen->SelectPlayer("Levels");
  EXPECT_EQ(store().getInt(keys::SelectedPlayerCarIndex), 2);
  // SelectPlayer only queues the scene; the switch happens in the next frame, after the index has
  // been stored.
  engine.frame(kFrame);
  EXPECT_EQ(engine.sceneName(), "Levels");
}

TEST_F(RiderScreen, ARiderNotOwnedCannotBeSelected) {
  open();
  // B's index is 1, so a stored 0 would reveal a wrong write by either call.
  store().setInt(keys::SelectedPlayerCarIndex, 0);
  screen->RightKey();  // B, not owned
  screen->OnPlayerSelect();
  screen->SelectPlayer("Levels");
  EXPECT_EQ(store().getInt(keys::SelectedPlayerCarIndex), 0);
  EXPECT_FALSE(engine.scenes().pending());
  // One line from each of the two refused calls.
  EXPECT_EQ(logLinesWith("rider B is not owned"), 2);
}

TEST_F(RiderScreen, OnPlayerSelectStoresTheShownOwnedRider) {
  store().setInt("BOwned", 1);
  open();
  screen->RightKey();
  screen->OnPlayerSelect();
  EXPECT_EQ(store().getInt(keys::SelectedPlayerCarIndex), 1);
  EXPECT_FALSE(engine.scenes().pending());
}

// Going straight to a scene leaves the chosen rider unwritten, unlike SelectPlayer.
TEST_F(RiderScreen, SelectSceneLoadsWithoutChoosing) {
  open();
  screen->SelectScene("Levels");
  engine.frame(kFrame);
  EXPECT_EQ(engine.sceneName(), "Levels");
  EXPECT_FALSE(store().has(keys::SelectedPlayerCarIndex));
}

// Disabling drops the reward subscription and enabling does not bring it back, so the later reward
// leaves B's counter at 10.
TEST_F(RiderScreen, ADisabledScreenStaysUnsubscribed) {
  open();
  screen->RightKey();
  EXPECT_EQ(AdsManager::RewardUnlock.subscribers(), 1u);
  screen->SetEnabled(false);
  screen->SetEnabled(true);
  EXPECT_EQ(AdsManager::RewardUnlock.subscribers(), 0u);
  AdsManager::RewardUnlock.raise();
  EXPECT_EQ(store().getInt("BPlayerUnlockCounter"), 10);
}

TEST_F(RiderScreen, NoAdServiceMeansNoRequestAndALogLine) {
  open();
  screen->WatchUnlockVideoAd();
  EXPECT_EQ(logLinesWith("no ad service"), 1);
}

TEST_F(RiderScreen, AScreenWithoutRidersOrPricesComplainsInsteadOfCrashing) {
  // The three lists may differ in length: there are three riders, one price and, after the next
  // line, two panels. C is the rider missing both.
  screen->playerPrice = {0};  // B and C have no price
  screen->playerDetailTxt.resize(2);
  open();
  screen->OnLeftKey();  // C: no panel, no price
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(screen->rider[2]->activeSelf());
  // More than enough cash, so only the missing price can stop the purchase.
  store().setInt(keys::Currency, 999999);
  screen->BuyPlayer();
  EXPECT_EQ(store().getInt("COwned"), 0);
  EXPECT_EQ(logLinesWith("playerPrice has no price for rider 2"), 1);
  EXPECT_GE(logLinesWith("AvatarSelection.playerDetailTxt"), 1);
}

TEST_F(RiderScreen, APlayerIndexOutsideTheRidersFallsBackToTheFirst) {
  // Valid indices here are 0 to 2.
  screen->playerIndex = 7;
  open();
  EXPECT_EQ(shown(), "A");
  EXPECT_EQ(logLinesWith("AvatarSelection.playerIndex 7"), 1);
}

}  // namespace
}  // namespace tw::test
