#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/ui/Gui.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A screen that waits for rewards: counts what each event paid it.
class RewardCounter : public Behaviour {
  TW_CLASS(RewardCounter, Behaviour)
 public:
  int life = 0, doubleCash = 0, fiftyCash = 0, unlock = 0, random = 0;
  void Life() { ++life; }
  void DoubleCash() { ++doubleCash; }
  void FiftyCash() { ++fiftyCash; }
  void Unlock() { ++unlock; }
  void Random() { ++random; }
  // Subscribes to all five events, so total() also reveals a payment made through the wrong one.
  void subscribeAll() {
    AdsManager::RewardLife.subscribe(rewardLife::of(*this, &RewardCounter::Life));
    AdsManager::RewardDoubleCash.subscribe(rewardDoubleCash::of(*this, &RewardCounter::DoubleCash));
    AdsManager::Reward50Cash.subscribe(reward50Coin::of(*this, &RewardCounter::FiftyCash));
    AdsManager::RewardUnlock.subscribe(watchVideoUnlockPlayer::of(*this, &RewardCounter::Unlock));
    AdsManager::RandomReward.subscribe(watchVideoRandomReward::of(*this, &RewardCounter::Random));
  }
  int total() const { return life + doubleCash + fiftyCash + unlock + random; }
};
// Nothing calls these methods by name, so the class binds none.
TW_BIND(RewardCounter) {}

class AdService : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reward events are static and would carry subscribers over from another test.
    rewards::clearAll();
    links::clearOpened();
    ads::AdNetworks::get().install(ads::AdNetworkKind::Scripted);
    net = ads::AdNetworks::get().scripted();
    ads = engine.createObject("Ads")->addComponent<AdsManager>();
    // Set before the first frame, because the start sequence runs there.
    ads->AdmobRewardVideoIDAndroid = "unit/rewarded";
    engine.frame(kFrame);  // the start sequence
  }
  // Runs while the engine still exists, so the events drop the counters before those are
  // destroyed.
  void TearDown() override { rewards::clearAll(); }
  RewardCounter* counter(const char* name) { return engine.createObject(name)->addComponent<RewardCounter>(); }

  Engine engine;
  ads::ScriptedAdNetwork* net = nullptr;
  AdsManager* ads = nullptr;
};

TEST_F(AdService, TwoSubscribersOfTheUnlockRewardAreBothPaidOnce) {
  RewardCounter* first = counter("FirstScreen");
  RewardCounter* second = counter("SecondScreen");
  first->subscribeAll();
  second->subscribeAll();
  // The primary network has no video loaded here, so the request falls to the secondary one.
  net->setReady("rewardedVideo", true);
  // Type 4 is the unlock reward.
  ads->RewardedVideoAds(4);
  ASSERT_EQ(net->lastShown(), "secondary/rewardedVideo");
  EXPECT_EQ(first->total(), 0);  // nothing is paid before the video ends
  EXPECT_EQ(net->result(ads::ShowResult::Finished), "");
  for (RewardCounter* c : {first, second}) {
    EXPECT_EQ(c->unlock, 1);
    EXPECT_EQ(c->total(), 1);
  }
}

TEST_F(AdService, TwoRequestsBeforeTheVideoEndsPayTheSecondRequestsType) {
  RewardCounter* screen = counter("Screen");
  screen->subscribeAll();
  net->setReady("rewardedVideo", true);
  ads->RewardedVideoAds(2);
  // The second request replaces the stored type, so the one finished video pays type 5, the random
  // reward, and nothing for type 2.
  ads->RewardedVideoAds(5);
  EXPECT_EQ(net->result(ads::ShowResult::Finished), "");
  EXPECT_EQ(screen->random, 1);
  EXPECT_EQ(screen->doubleCash, 0);
}

TEST_F(AdService, ATypeWithoutAnEventPlaysAVideoAndPaysNothing) {
  RewardCounter* screen = counter("Screen");
  screen->subscribeAll();
  net->setReady("rewardedVideo", true);
  // No event belongs to type 7. The video plays all the same, and its end raises nothing.
  ads->RewardedVideoAds(7);
  EXPECT_EQ(net->lastShown(), "secondary/rewardedVideo");
  EXPECT_EQ(net->result(ads::ShowResult::Finished), "");
  EXPECT_EQ(screen->total(), 0);
}

TEST_F(AdService, ThePrimaryRewardPaysTheRequestedTypeWhateverTheNetworkReports) {
  RewardCounter* screen = counter("Screen");
  screen->subscribeAll();
  // Loads a primary video, which the request then uses.
  ASSERT_EQ(net->fill(ads::AdKind::Rewarded), "");
  ads->RewardedVideoAds(2);
  ASSERT_EQ(net->lastShown(), "primary/rewarded");
  // The network names another reward and amount on purpose: the requested type 2, double cash,
  // must be the one that pays.
  EXPECT_EQ(net->earn(50, "Reward50Cash"), "");
  EXPECT_EQ(screen->doubleCash, 1);
  EXPECT_EQ(screen->total(), 1);
}

TEST_F(AdService, AVideoWithoutANewRequestPaysTheLastTypeAgain) {
  RewardCounter* screen = counter("Screen");
  screen->subscribeAll();
  net->setReady("rewardedVideo", true);
  ads->RewardedVideoAds(4);
  net->result(ads::ShowResult::Finished);
  // Shown directly, without a request, so the stored type is still 4. The same holds for the
  // primary video below, which makes three unlock payments in all.
  ads->ShowSecondaryRewardedAd();
  net->result(ads::ShowResult::Finished);
  ASSERT_EQ(net->fill(ads::AdKind::Rewarded), "");
  ads->AdmobShowRewardVideoAd();
  net->earn(1, "coins");
  EXPECT_EQ(screen->unlock, 3);
}

TEST_F(AdService, VideosClosedSkippedOrFailedPayNothing) {
  RewardCounter* screen = counter("Screen");
  screen->subscribeAll();
  ASSERT_EQ(net->fill(ads::AdKind::Rewarded), "");
  ads->RewardedVideoAds(2);
  EXPECT_EQ(net->close(ads::AdKind::Rewarded), "");  // closed before the reward: only reloaded
  // One load came from the start sequence and the second from closing the video.
  EXPECT_EQ(net->loads(ads::AdKind::Rewarded), 2);
  net->setReady("rewardedVideo", true);
  ads->RewardedVideoAds(2);
  net->result(ads::ShowResult::Skipped);
  ads->RewardedVideoAds(2);
  net->result(ads::ShowResult::Failed);
  EXPECT_EQ(screen->total(), 0);
}

TEST_F(AdService, NoVideoAnywhereRaisesTheBoxAndAsksForNothing) {
  ads->RewardedVideoAds(2);
  EXPECT_EQ(net->lastShown(), "none");
  // Still the single load from the start sequence; a failed request does not start another.
  EXPECT_EQ(net->loads(ads::AdKind::Rewarded), 1);
  // The flag is read through the class's field table.
  EXPECT_EQ(AdsManager::staticClass().field("showError")->get(ads), json(true));
}

TEST_F(AdService, TheBoxIsDrawnInItsPlaceAndStyleUntil2RealSecondsPass) {
  // Sets the screen the box is placed on: x is 1920 / 2 - 200 = 760, and y is 1080 / 2 - 50 - 150
  // = 340.
  engine.app().screenWidth = 1920;
  engine.app().screenHeight = 1080;
  ads->RewardedVideoAds(2);
  // Game time stands still from here, so the box can disappear only if its wait uses real time.
  FreezeWorld();
  engine.frame(kFrame);
  const auto& boxes = gui::lastFrameBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect.x, 760);
  EXPECT_EQ(boxes[0].rect.y, 340);
  EXPECT_EQ(boxes[0].rect.width, 400);
  EXPECT_EQ(boxes[0].rect.height, 150);
  EXPECT_EQ(boxes[0].text, "Video Not Avaiable!\n Try again later");
  // Built from the default style, so anything changed besides the font size and the alignment
  // would fail the comparison.
  gui::Style want = gui::defaultBoxStyle();
  want.fontSize = 40;
  want.alignment = TextAnchor::MiddleCenter;
  EXPECT_EQ(boxes[0].style, want);
  for (int i = 0; i < 119; ++i) engine.frame(kFrame);  // 2 s after the first draw, less one frame
  EXPECT_EQ(gui::lastFrameBoxes().size(), 1u);
  engine.frame(kFrame);  // the first draw's wait ends in this frame, before its GUI pass
  EXPECT_TRUE(gui::lastFrameBoxes().empty());
  EXPECT_EQ(AdsManager::staticClass().field("showError")->get(ads), json(false));
}

TEST_F(AdService, TheFirstServiceWinsAndALaterOneTakesItsObjectAtOnce) {
  SceneObject* second = engine.createObject("SecondAds");
  // The returned pointer is not kept, because the object is already gone when the call returns.
  second->addComponent<AdsManager>();
  EXPECT_EQ(engine.findByPath("SecondAds"), nullptr);
  EXPECT_EQ(AdsManager::instance(), ads);
  engine.frame(kFrame);
  // The count would be 2 if the second service had run its own start sequence.
  EXPECT_EQ(net->loads(ads::AdKind::SmartBanner), 1);  // the second one started nothing
}

TEST_F(AdService, NetworkCallbacksAfterTheServiceIsGoneDoNothing) {
  engine.destroyImmediate(&ads->object());
  EXPECT_EQ(AdsManager::instance(), nullptr);
  log::clear();
  // The load finishes after its service was destroyed, so the callback must notice this and do
  // nothing. The empty log shows that it did not even complain.
  EXPECT_EQ(net->fill(ads::AdKind::Interstitial), "");  // the handle's load was still pending
  EXPECT_TRUE(log::lines().empty());
}

TEST_F(AdService, TheRateLinkIsTheStoresDetailsPageOfThePackage) {
  ads->bundleIdentifierAndroid = "com.tarnwick.riders";
  ads->storeHost = "store.example.com";
  ads->OnRateUs();
  ASSERT_EQ(links::opened().size(), 1u);
  EXPECT_EQ(links::opened().back(), "https://store.example.com/store/apps/details?id=com.tarnwick.riders");
}

// The host is part of a link the system opens: anything but a host name is refused and nothing opens.
TEST_F(AdService, TheRateLinkOpensOnlyForAHostName) {
  log::setEcho(false);
  for (const char* host : {"", "evil.example/x?", "a b", "host:8080", "user@host", "-lead.example", "trail-.example",
                           "a..b", "javascript:alert(1)", "example.com/", "\nmail.example"}) {
    links::clearOpened();
    log::clear();
    ads->storeHost = host;
    ads->OnRateUs();
    EXPECT_TRUE(links::opened().empty()) << host;
    EXPECT_EQ(log::lines().size(), 1u) << host;
    if (!log::lines().empty()) {
      EXPECT_NE(log::lines()[0].text.find("is not a host name"), std::string::npos);
    }
  }
  for (const char* host : {"play.google.com", "store-1.example", "localhost", "A.B.C"}) EXPECT_TRUE(isHostName(host)) << host;
  log::setEcho(true);
}

// The secondary interstitial's placement name is a designer setting, "interstitial" unless the scene says otherwise.
TEST_F(AdService, TheSecondaryInterstitialPlacementIsASetting) {
  const FieldInfo* field = AdsManager::staticClass().field("secondaryInterstitialAdID");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->designer);
  EXPECT_EQ(ads->secondaryInterstitialAdID, "interstitial");
  EXPECT_EQ(field->set(ads, "level-end", {}), "");
  net->setReady("interstitial", true);
  net->setReady("level-end", true);
  ads->AdOnLevelComplete();
  EXPECT_EQ(net->lastShown(), "secondary/level-end");
}

TEST(StoreDetailsLink, TheIdIsPercentEncoded) {
  struct Case {
    const char* id;
    const char* query;
  };
  // Letters, digits and ~ _ - . stay as they are; everything else here is written as its UTF-8
  // bytes, so Ü becomes %C3%9C. This needs the source file to be read as UTF-8.
  for (Case c : {Case{"com.tarnwick.riders", "com.tarnwick.riders"}, {"a b", "a%20b"}, {"x&y=z", "x%26y%3Dz"},
                 {"a/b?c#d", "a%2Fb%3Fc%23d"}, {"Ünï", "%C3%9Cn%C3%AF"}, {"~_-.", "~_-."}, {"", ""}})
    EXPECT_EQ(storeDetailsLink("play.google.com", c.id), std::string("https://play.google.com/store/apps/details?id=") + c.query)
        << c.id;
}

TEST(AdServiceLinks, OnlyWebAndStoreLinksOpen) {
  Engine engine;
  links::clearOpened();
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme alone is not enough: a link with a space or a semicolon, or with nothing after the
  // slashes, is refused too.
  for (Case c : {Case{"https://play.google.com/store/apps/details?id=x", true}, {"http://example.com", true},
                 {"market://details?id=x", true}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                 {"https://example.com/a b", false}, {"https://x;rm -rf ~", false}, {"", false}, {"https://", false}})
    EXPECT_EQ(links::open(c.url), c.opens) << c.url;
  // Three links opened, so the refused ones left no record.
  EXPECT_EQ(links::opened().size(), 3u);
}

TEST(NotAvailableBox, SitsAcrossTheCentreAndEnds50PixelsAboveIt) {
  struct Case {
    int w, h;
    float x, y;
  };
  // Half the screen is taken in whole pixels, so 1281 gives 640 - 200 = 440. On a screen smaller
  // than the box the position goes negative and is not clamped: 300 by 200 gives -50, -100.
  for (Case c : {Case{1920, 1080, 760, 340}, {1080, 1920, 340, 760}, {1281, 721, 440, 160}, {300, 200, -50, -100}}) {
    Rect r = notAvailableBoxRect(c.w, c.h);
    EXPECT_EQ(r.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, 400);
    EXPECT_EQ(r.height, 150);
  }
  Rect landscape = notAvailableBoxRect(1920, 1080);
  // The right edge is 200 past the centre at 960, and the bottom edge 50 above the centre at 540.
  EXPECT_EQ(landscape.x + landscape.width, 1160);
  EXPECT_EQ(landscape.y + landscape.height, 490);
  Rect portrait = notAvailableBoxRect(1080, 1920);
  EXPECT_EQ(portrait.x + portrait.width, 740);
  EXPECT_EQ(portrait.y + portrait.height, 910);
}

TEST(RewardAmount, IsTheShortestPlainDecimalThatReadsBack) {
  struct Case {
    double amount;
    const char* text;
  };
  for (Case c : {Case{10, "10"}, {2.5, "2.5"}, {0, "0"}, {0.125, "0.125"}, {1e6, "1000000"}, {-3, "-3"}, {-0.0, "0"},
                 {1e-11, "0.00000000001"}, {123456789.123456789, "123456789.12345679"}, {0.1, "0.1"},
                 {1e21, "1000000000000000000000"}, {-2.5e-7, "-0.00000025"}})
    EXPECT_EQ(formatRewardAmount(c.amount), c.text) << c.amount;
  // Every digit is needed: what is written reads back as the same double.
  for (double v : {1.0 / 3, 5e-324, 1.7976931348623157e308, 0.30000000000000004}) {
    std::string text = formatRewardAmount(v);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
}

}  // namespace
}  // namespace tw::test
