#include "platform/services/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/ui/Gui.h"

namespace tw::ads {
namespace {

constexpr double kFrame = 1.0 / 60;

class HouseAds : public ::testing::Test {
 protected:
  // The short times fix the numbers used below: run(1.1) is just enough for a fill and run(5.1)
  // for a whole video. AdNetworks takes ownership of the network, so the raw pointer is fetched
  // before the move and is valid only until another network is installed.
  void SetUp() override {
    HouseAdSettings s;
    s.fillSeconds = 1;
    s.videoSeconds = 5;
    auto set = std::make_unique<HouseAdNetwork>(s);
    house = set.get();
    AdNetworks::get().install(std::move(set));
  }
  void run(double seconds) {
    // Rounding matters, because a quotient such as 0.9 / kFrame may land just below 54, and plain
    // truncation would then lose a frame.
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
  }
  // Each handler writes a word into the fixture's events, so one comparison checks both which
  // events came and their order. The caller keeps the returned pointer for as long as it needs the
  // ad.
  std::shared_ptr<RewardedAd> rewarded() {
    auto ad = house->primary().createRewardedAd("unit");
    ad->onAdLoaded.subscribe([this](RewardedAd&) { events.push_back("loaded"); });
    ad->onAdOpening.subscribe([this](RewardedAd&) { events.push_back("opening"); });
    ad->onAdFailedToShow.subscribe([this](RewardedAd&, const std::string& m) { events.push_back("failed to show"); });
    ad->onUserEarnedReward.subscribe([this](RewardedAd&, const Reward& r) { events.push_back("earned " + r.type); });
    ad->onAdClosed.subscribe([this](RewardedAd&) { events.push_back("closed"); });
    return ad;
  }
  using Events = std::vector<std::string>;

  Engine engine;
  HouseAdNetwork* house = nullptr;
  Events events;
};

TEST_F(HouseAds, ALoadFillsAfterTheDelayEvenWithTheClockFrozen) {
  auto ad = rewarded();
  ad->loadAd(AdRequestBuilder().build());
  // Freezing stops game time, but the fill must go on: 54 frames are too few for the one second,
  // and 12 more take it past.
  FreezeWorld();
  run(0.9);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(events.empty());
  run(0.2);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(events, Events{"loaded"});
}

TEST_F(HouseAds, ARewardedVideoWatchedToTheEndPaysThenCloses) {
  auto ad = rewarded();
  ad->loadAd({});
  run(1.1);
  ad->show();
  EXPECT_EQ(events, Events{"loaded"});  // nothing arrives inside the game's own call
  ASSERT_TRUE(house->video());
  EXPECT_EQ(house->video()->what, "rewarded");
  EXPECT_FALSE(ad->isLoaded());  // used up by showing
  engine.frame(kFrame);
  EXPECT_EQ(events, (Events{"loaded", "opening"}));
  // With the single frame above this makes 289 of the video's 300 frames, so it is still playing.
  // The next 18 carry it over the end, where the reward must come before the close.
  run(4.8);
  EXPECT_TRUE(house->video());
  run(0.3);
  EXPECT_FALSE(house->video());
  EXPECT_EQ(events, (Events{"loaded", "opening", "earned coins", "closed"}));
}

TEST_F(HouseAds, ClosingAVideoEarlyPaysNothing) {
  auto ad = rewarded();
  ad->loadAd({});
  run(1.1);
  ad->show();
  run(2);
  // Two of the five seconds have been played, so the close arrives without an earned event before
  // it.
  Input::get().tapKey("Escape");
  run(0.1);
  EXPECT_FALSE(house->video());
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(HouseAds, TheVideoCoversTheScreenAndClosesFromItsCloseBox) {
  engine.app().screenWidth = 1280;
  engine.app().screenHeight = 720;
  auto ad = rewarded();
  ad->loadAd({});
  run(1.1);
  ad->show();
  engine.frame(kFrame);
  const auto& boxes = gui::lastFrameBoxes();
  // The first box is the video covering the whole screen, the second its close box, drawn after
  // it.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rect.width, 1280);
  EXPECT_EQ(boxes[0].rect.height, 720);
  // One frame has gone by and about 4.98 seconds are left, so the countdown rounds up to 5.
  EXPECT_NE(boxes[0].text.find("\n5\n"), std::string::npos);  // the countdown, whole seconds left
  Rect close = house->closeBox();
  EXPECT_EQ(boxes[1].rect.x, close.x);
  EXPECT_TRUE(house->pointerReleased({10, 700}));  // anywhere else: taken, nothing closes
  EXPECT_TRUE(house->video());
  EXPECT_TRUE(house->pointerReleased({close.x + close.width / 2, close.y + close.height / 2}));
  EXPECT_FALSE(house->video());
  EXPECT_FALSE(house->pointerReleased({10, 700}));  // no video: the pointer is the game's again
  // No frame has run since the release on the close box, so unlike the events of show() the close
  // is delivered within that call.
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
  engine.frame(kFrame);
  EXPECT_TRUE(gui::lastFrameBoxes().empty());
}

// Held upright, the screen is narrow for the text's size: every line of the video's text still fits its width.
TEST_F(HouseAds, TheVideoTextFitsTheScreenWidthUprightAndLevel) {
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    engine.app().screenWidth = w;
    engine.app().screenHeight = h;
    auto ad = rewarded();
    ad->loadAd({});
    run(1.1);
    ad->show();
    engine.frame(kFrame);
    const auto& boxes = gui::lastFrameBoxes();
    ASSERT_FALSE(boxes.empty());
    const gui::DrawnBox& screen = boxes[0];
    ASSERT_NE(screen.text.find("Watch to the end for your reward"), std::string::npos);
    const render::FontAtlas* atlas = render::Font::game().atlas(screen.style.fontSize);
    ASSERT_NE(atlas, nullptr);
    for (const render::TextLine& line : render::layoutText(*atlas, screen.text, 0, 1))
      EXPECT_LE(line.width, float(w));
    EXPECT_GE(screen.style.fontSize, 24);
    house->closeVideo();
    engine.frame(kFrame);
  }
}

TEST_F(HouseAds, ARewardedAdThatIsNotLoadedFailsToShowOnALaterTurn) {
  auto ad = rewarded();
  ad->show();
  EXPECT_TRUE(events.empty());
  engine.frame(kFrame);
  EXPECT_EQ(events, Events{"failed to show"});
  EXPECT_FALSE(house->video());
}

TEST_F(HouseAds, AnInterstitialPlaysOnceAndClosesWithoutAReward) {
  auto ad = house->primary().createInterstitial("unit");
  Events seen;
  ad->onAdLoaded.subscribe([&](InterstitialAd&) { seen.push_back("loaded"); });
  ad->onAdClosed.subscribe([&](InterstitialAd& sender) {
    seen.push_back("closed");
    sender.loadAd({});  // a handler may reload the ad that raised it
  });
  ad->loadAd({});
  run(1.1);
  ad->show();
  ad->show();  // already playing: nothing more
  EXPECT_EQ(house->video()->what, "interstitial");
  // The video closes after about five seconds and the handler asks for a new load at once. Only a
  // tenth of a second of that fill has passed by now, so the second "loaded" comes in the next
  // run.
  run(5.1);
  EXPECT_EQ(seen, (Events{"loaded", "closed"}));
  run(1.1);
  EXPECT_EQ(seen, (Events{"loaded", "closed", "loaded"}));
}

TEST_F(HouseAds, SecondaryPlacementsFillAfterStartAndAgainAfterEachShow) {
  SecondaryAdNetwork& net = house->secondary();
  EXPECT_EQ(net.name(), "HouseAds");
  EXPECT_TRUE(net.isSupported());
  EXPECT_FALSE(net.isReady("rewardedVideo"));
  net.initialize("game", true);
  EXPECT_FALSE(net.isReady("rewardedVideo"));
  run(1.1);
  ASSERT_TRUE(net.isReady("rewardedVideo"));
  EXPECT_TRUE(net.isReady("video"));
  std::vector<ShowResult> results;
  net.show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  EXPECT_FALSE(net.isReady("rewardedVideo"));
  run(5.1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  // The refill starts when the video ends, not when it is shown. Counted from show(), 5.1 seconds
  // would have been ample for a one-second fill.
  EXPECT_FALSE(net.isReady("rewardedVideo"));
  run(1.1);
  EXPECT_TRUE(net.isReady("rewardedVideo"));
  net.show("video", {[&](ShowResult r) { results.push_back(r); }});
  house->closeVideo();
  // Closing early reports Skipped straight away, with no frame in between.
  EXPECT_EQ(results.back(), ShowResult::Skipped);
}

TEST_F(HouseAds, AShowThatCannotPlayFailsOnALaterTurn) {
  SecondaryAdNetwork& net = house->secondary();
  std::vector<ShowResult> results;
  // The network was never initialised, so the placement has nothing to play. The failure still
  // waits for a frame, so that no callback runs inside the game's own call.
  net.show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  EXPECT_TRUE(results.empty());
  engine.frame(kFrame);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(HouseAds, ShownBannersAreStripsAtTheirPlaces) {
  engine.app().screenWidth = 1280;
  // The smart banner spans the full width and is 50 units, or 100 pixels, high. The rectangle of
  // 300 by 250 units becomes 600 by 500 pixels.
  engine.app().screenHeight = 720;  // two pixels per banner unit
  auto smart = house->primary().createBanner("smart", AdSize::smartBanner(), AdPosition::Top);
  auto big = house->primary().createBanner("big", AdSize::mediumRectangle(), AdPosition::TopLeft);
  EXPECT_TRUE(house->visibleBanners().empty());
  smart->show();
  big->show();
  auto strips = house->visibleBanners();
  ASSERT_EQ(strips.size(), 2u);
  EXPECT_EQ(strips[0].unit, "smart");
  EXPECT_EQ(strips[0].width, 1280);
  EXPECT_EQ(strips[0].height, 100);
  EXPECT_EQ(strips[0].x, 0);
  EXPECT_EQ(strips[0].y, 0);
  EXPECT_EQ(strips[1].width, 600);
  EXPECT_EQ(strips[1].height, 500);
  EXPECT_EQ(strips[1].x, 0);
  smart->hide();
  big->destroy();
  EXPECT_TRUE(house->visibleBanners().empty());
}

TEST_F(HouseAds, ANetworkGoneWhileAVideoPlaysLetsGoOfEverything) {
  auto ad = rewarded();
  ad->loadAd({});
  run(1.1);
  ad->show();
  // No frame has run since show(), so even "opening" is still pending and must be dropped. The
  // test still holds the ad, which outlives its network, and the six seconds outlast the video
  // that was cut off.
  AdNetworks::get().install(AdNetworkKind::Scripted);  // the house pair is destroyed mid-video
  house = nullptr;
  run(6);
  EXPECT_EQ(events, Events{"loaded"});
}

}  // namespace
}  // namespace tw::ads
