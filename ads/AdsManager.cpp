#include "ads/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/LinkOpener.h"

namespace tw {

// The strings repeat the member names, odd spellings included, so a rename has to change both. The
// loaded ad objects and the box style are not listed here; they are made again at run time.
TW_BIND(AdsManager) {
  b.field("bundleIdentifierAndroid", &AdsManager::bundleIdentifierAndroid);
  b.field("storeHost", &AdsManager::storeHost);
  b.field("AdmobAppIDAndriod", &AdsManager::AdmobAppIDAndriod);
  b.field("AdmobSmartBannerIDAndroid", &AdsManager::AdmobSmartBannerIDAndroid);
  b.field("AdmobBigBannerIDAndroid", &AdsManager::AdmobBigBannerIDAndroid);
  b.field("AdmobInterstitialIDAndroid", &AdsManager::AdmobInterstitialIDAndroid);
  b.field("AdmobRewardVideoIDAndroid", &AdsManager::AdmobRewardVideoIDAndroid);
  b.field("secondaryIDAndroid", &AdsManager::secondaryIDAndroid);
  b.field("moreGamesPlay", &AdsManager::moreGamesPlay);
  b.field("secondaryInterstitialAdID", &AdsManager::secondaryInterstitialAdID);
  b.field("AdmobAppIDIOS", &AdsManager::AdmobAppIDIOS);
  b.field("AdmobSmartBannerIDIOS", &AdsManager::AdmobSmartBannerIDIOS);
  b.field("AdmobBigBannerIDIOS", &AdsManager::AdmobBigBannerIDIOS);
  b.field("AdmobInterstitialIDIOS", &AdsManager::AdmobInterstitialIDIOS);
  b.field("AdmobRewardVideoIDIOS", &AdsManager::AdmobRewardVideoIDIOS);
  b.field("secondaryIDIOS", &AdsManager::secondaryIDIOS);
  b.field("moreGamesIOS", &AdsManager::moreGamesIOS);
  b.field("rateusIOS", &AdsManager::rateusIOS);
  b.field("TestMode", &AdsManager::TestMode);

  b.state("AdmobRewardedAdUnitId", &AdsManager::AdmobRewardedAdUnitId);
  b.state("placementIdRewarded", &AdsManager::placementIdRewarded);
  b.state("placementIdVideo", &AdsManager::placementIdVideo);
  b.state("rewardType", &AdsManager::rewardType);
  b.state("showError", &AdsManager::showError);
  b.state("handedOff", &AdsManager::handedOff_);

  // LoadNextScn is also named by a string in onStart's delayed call, where the compiler cannot
  // notice a mismatch.
  b.method("AdmobRequestSmartBanner", &AdsManager::AdmobRequestSmartBanner);
  b.method("AdmobShowSmartBanner", &AdsManager::AdmobShowSmartBanner);
  b.method("AdmobHideSmartBanner", &AdsManager::AdmobHideSmartBanner);
  b.method("AdmobDestroySmartBanner", &AdsManager::AdmobDestroySmartBanner);
  b.method("AdmobRequestBigBanner", &AdsManager::AdmobRequestBigBanner);
  b.method("AdmobShowBigBanner", &AdsManager::AdmobShowBigBanner);
  b.method("AdmobHideBigBanner", &AdsManager::AdmobHideBigBanner);
  b.method("AdmobDestroyBigBanner", &AdsManager::AdmobDestroyBigBanner);
  b.method("AdmobRequestInterstitial", &AdsManager::AdmobRequestInterstitial);
  b.method("AdmobShowInterstitial", &AdsManager::AdmobShowInterstitial);
  b.method("AdmobRequestRewardBasedVideo", &AdsManager::AdmobRequestRewardBasedVideo);
  b.method("AdmobShowRewardVideoAd", &AdsManager::AdmobShowRewardVideoAd);
  b.method("InitializeSecondaryAds", &AdsManager::InitializeSecondaryAds);
  b.method("ShowSecondaryInterstitial", &AdsManager::ShowSecondaryInterstitial);
  b.method("ShowSecondaryVideoAd", &AdsManager::ShowSecondaryVideoAd);
  b.method("ShowSecondaryRewardedAd", &AdsManager::ShowSecondaryRewardedAd);
  b.method("AdOnLevelComplete", &AdsManager::AdOnLevelComplete);
  b.method("RewardedVideoAds", &AdsManager::RewardedVideoAds);
  b.method("OnVideoReward", &AdsManager::OnVideoReward);
  b.method("LoadNextScn", &AdsManager::LoadNextScn);
  b.method("OnRateUs", &AdsManager::OnRateUs);
  b.method("OnMoreGames", &AdsManager::OnMoreGames);
  b.method("InitStyles", &AdsManager::InitStyles);
}

// ------------------------------------------------------------------------------------------- helpers

Rect notAvailableBoxRect(int screenWidth, int screenHeight) {
  // On a 1920 x 1080 screen this gives x 760 and y 340, so the box spans 760 to 1160 across and
  // ends at 490, 50 above the centre line at 540. The halves are integer divisions, so an odd size
  // rounds down to a whole pixel.
  return {float(screenWidth / 2 - 200), float(screenHeight / 2 - 200), 400, 150};
}

std::string formatRewardAmount(double amount) {
  // Handled apart so that the log text for these values is fixed here and does not depend on
  // to_chars.
  if (!std::isfinite(amount)) return std::isnan(amount) ? "NaN" : amount > 0 ? "Infinity" : "-Infinity";
  if (amount == 0) return "0";  // -0 too
  // Fixed notation with no precision asked for: the fewest digits that read back to the same double.
  char buf[400];  // the largest double has 309 digits before the point
  // The chars_format argument rules out an exponent: 2.50 gives "2.5" and 1e21 gives a 1 with 21
  // zeros. The smallest doubles need about 330 characters, which also fit the buffer.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the string is built from the range it filled; a failed
  // conversion gives an empty string.
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Walks the name label by label and fails on the first bad one. Since a colon, slash, at sign or
// space is not allowed in a label, a port, path or user part is refused too.
bool isHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  // The test is <= so that a trailing dot is caught: for "a." the second round starts at 2, equal
  // to the size, finds an empty label and returns false. For "a.b" the start goes 0, 2, 4 and the
  // loop ends with success.
  while (start <= host.size()) {
    // find returns npos for the last label, and min turns that into the end of the string.
    size_t end = std::min(host.find('.', start), host.size());
    std::string_view label = host.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    start = end + 1;
  }
  return true;
}

// Only the identifier is encoded, so an ampersand in it cannot start another query parameter. The
// host goes in as it is; callers check it with isHostName first, as OnRateUs does.
std::string storeDetailsLink(const std::string& storeHost, const std::string& bundleIdentifier) {
  return "https://" + storeHost + "/store/apps/details" + "?id=" + links::encodeQueryValue(bundleIdentifier);
}

ads::PrimaryAdNetwork& AdsManager::primary() { return ads::AdNetworks::get().primary(); }
ads::SecondaryAdNetwork& AdsManager::secondary() { return ads::AdNetworks::get().secondary(); }

// Wraps a result handler for the secondary network. The result arrives after the show call,
// possibly when this object no longer exists, so the lambda keeps a Ref and looks it up at that
// moment instead of holding a raw this.
ads::ShowOptions AdsManager::showOptions(void (AdsManager::*handler)(ads::ShowResult)) {
  Ref<AdsManager> self(this);
  return {[self, handler](ads::ShowResult r) {
    if (AdsManager* m = self.get()) (m->*handler)(r);
  }};
}

// A network callback bound to this service; it does nothing once the service is gone.
template <class... A>
static auto bound(AdsManager* m, void (AdsManager::*handler)(A...)) {
  Ref<AdsManager> self(m);
  return [self, handler](A... args) {
    if (AdsManager* live = self.get()) (live->*handler)(args...);
  };
}

// ------------------------------------------------------------------------------------------ lifecycle

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::onCreated() {
  Engine::get().markSurvivesLoads(&object());
  if (!instance_.claim(this)) {
    // A later boot-scene visit brings its own ad service: the first one stays, this one goes at once.
    Engine::get().destroyImmediate(&object());
  }
}

void AdsManager::onDestroyed() {
  instance_.release(this);
}

// The order counts. The test units must be in place before the first request, and TestMode must be
// read before InitializeSecondaryAds overwrites it.
void AdsManager::onStart() {
  if (TestMode) {
    AdmobSmartBannerIDAndroid = "ca-app-pub-3940256099942544/6300978111";
    AdmobBigBannerIDAndroid = "ca-app-pub-3940256099942544/6300978111";
    AdmobInterstitialIDAndroid = "ca-app-pub-3940256099942544/1033173712";
    AdmobRewardVideoIDAndroid = "ca-app-pub-3940256099942544/5224354917";
  }
  // The callback is empty, and the requests below are made in this same call without waiting for
  // it.
  primary().initialize([] {});
  InitializeSecondaryAds();
  primary().setiOSAppPauseOnBackground(true);
  // Copied after the test-unit replacement, so test mode reaches the rewarded ad too;
  // AdmobRequestRewardBasedVideo reads this copy and not the setting.
  AdmobRewardedAdUnitId = AdmobRewardVideoIDAndroid;
  AdmobRequestSmartBanner();
  AdmobRequestBigBanner();
  AdmobRequestInterstitial();
  AdmobRequestRewardBasedVideo();
  // The hand-off depends only on this delay, not on whether an ad has loaded, so a failed load
  // does not hold up the menu.
  Engine::get().callLater(*this, "LoadNextScn", 5);
  Engine::get().app().sleepTimeout = AppState::kNeverSleep;
}

void AdsManager::LoadNextScn() {
  // Set before the load is requested, so anything that runs as part of the load already sees the
  // hand-off as done.
  handedOff_ = true;
  Engine::get().scenes().load("MainMenu");
}

// ------------------------------------------------------------------------------------ primary network

ads::AdRequest AdsManager::CreateAdRequest() const { return ads::AdRequestBuilder().build(); }

// Shared by both banners. The slot is passed by reference, so the new view replaces the old one in
// the caller's member, and the old view is destroyed first so that two are not kept for one slot.
// The smart flag only selects which set of logging handlers is attached.
void AdsManager::requestBanner(std::shared_ptr<ads::BannerView>& field, const std::string& unit, ads::AdSize size,
                               ads::AdPosition position, bool smart) {
  if (field) field->destroy();
  field = primary().createBanner(unit, size, position);
  if (smart) {
    field->onAdLoaded.subscribe(bound(this, &AdsManager::HandleOnAdLoadedSB));
    field->onAdFailedToLoad.subscribe(bound(this, &AdsManager::HandleOnAdFailedToLoadSB));
    field->onAdOpening.subscribe(bound(this, &AdsManager::HandleOnAdOpenedSB));
    field->onAdClosed.subscribe(bound(this, &AdsManager::HandleOnAdClosedSB));
    field->onAdLeavingApplication.subscribe(bound(this, &AdsManager::HandleOnAdLeavingApplicationSB));
  } else {
    field->onAdLoaded.subscribe(bound(this, &AdsManager::HandleOnAdLoadedBB));
    field->onAdFailedToLoad.subscribe(bound(this, &AdsManager::HandleOnAdFailedToLoadBB));
    field->onAdOpening.subscribe(bound(this, &AdsManager::HandleOnAdOpenedBB));
    field->onAdClosed.subscribe(bound(this, &AdsManager::HandleOnAdClosedBB));
    field->onAdLeavingApplication.subscribe(bound(this, &AdsManager::HandleOnAdLeavingApplicationBB));
  }
  // Loading starts after the handlers are attached, so even an event raised during this call
  // reaches them.
  field->loadAd(CreateAdRequest());
  field->hide();  // a banner stays out of sight until its show operation
}

// Each banner has its own slot, so requesting this one again leaves the big one untouched. The new
// view is hidden even if the old one was showing; AdmobShowSmartBanner has to follow.
void AdsManager::AdmobRequestSmartBanner() {
  requestBanner(bannerViewSmart, AdmobSmartBannerIDAndroid, ads::AdSize::smartBanner(), ads::AdPosition::Top, true);
}
void AdsManager::AdmobShowSmartBanner() {
  if (bannerViewSmart) bannerViewSmart->show();
}
void AdsManager::AdmobHideSmartBanner() {
  if (bannerViewSmart) bannerViewSmart->hide();
}
// Emptying the slot turns show and hide into no-ops until the banner is requested again.
void AdsManager::AdmobDestroySmartBanner() {
  if (bannerViewSmart) bannerViewSmart->destroy();
  bannerViewSmart.reset();
}

// Uses a fixed-size rectangle in the top left corner, where the smart banner takes the top edge.
void AdsManager::AdmobRequestBigBanner() {
  requestBanner(bannerViewBig, AdmobBigBannerIDAndroid, ads::AdSize::mediumRectangle(), ads::AdPosition::TopLeft, false);
}
void AdsManager::AdmobShowBigBanner() {
  if (bannerViewBig) bannerViewBig->show();
}
void AdsManager::AdmobHideBigBanner() {
  if (bannerViewBig) bannerViewBig->hide();
}
// As with the smart banner, a second destroy does nothing because the slot is already empty.
void AdsManager::AdmobDestroyBigBanner() {
  if (bannerViewBig) bannerViewBig->destroy();
  bannerViewBig.reset();
}

// Replaces whatever interstitial is held. It runs at start, after an interstitial is closed, and
// when AdmobShowInterstitial finds nothing loaded.
void AdsManager::AdmobRequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial = primary().createInterstitial(AdmobInterstitialIDAndroid);
  interstitial->onAdLoaded.subscribe(bound(this, &AdsManager::HandleOnAdLoadedInterstitial));
  interstitial->onAdFailedToLoad.subscribe(bound(this, &AdsManager::HandleOnAdFailedToLoadInterstitial));
  interstitial->onAdOpening.subscribe(bound(this, &AdsManager::HandleOnAdOpenedInterstitial));
  interstitial->onAdClosed.subscribe(bound(this, &AdsManager::HandleOnAdClosedInterstitial));
  interstitial->onAdLeavingApplication.subscribe(bound(this, &AdsManager::HandleOnAdLeavingApplicationInterstitial));
  interstitial->loadAd(CreateAdRequest());
}

// Shows an ad only if one is already loaded. Otherwise this call displays nothing and starts a new
// load, which a later call can use.
void AdsManager::AdmobShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  AdmobRequestInterstitial();
  log::info("Interstitial is not loaded");
}

// Needs the unit identifier that onStart copies, so it must not run before that. The reward
// handler attached here is what leads to the payout.
void AdsManager::AdmobRequestRewardBasedVideo() {
  admobRewardAd = primary().createRewardedAd(AdmobRewardedAdUnitId);
  admobRewardAd->onAdLoaded.subscribe(bound(this, &AdsManager::HandleRewardBasedVideoLoaded));
  admobRewardAd->onAdFailedToLoad.subscribe(bound(this, &AdsManager::HandleRewardBasedVideoFailedToLoad));
  admobRewardAd->onAdOpening.subscribe(bound(this, &AdsManager::HandleRewardBasedVideoOpened));
  admobRewardAd->onAdFailedToShow.subscribe(bound(this, &AdsManager::HandleRewardedAdFailedToShow));
  admobRewardAd->onUserEarnedReward.subscribe(bound(this, &AdsManager::HandleRewardBasedVideoRewarded));
  admobRewardAd->onAdClosed.subscribe(bound(this, &AdsManager::HandleRewardBasedVideoClosed));
  admobRewardAd->loadAd(CreateAdRequest());
}

// Leaves rewardType alone, so a video shown this way pays the type set by the last
// RewardedVideoAds call, or 0 if there was none.
void AdsManager::AdmobShowRewardVideoAd() {
  if (admobRewardAd && admobRewardAd->isLoaded()) {
    admobRewardAd->show();
    log::info("Admob rewarded ad shown");
    return;
  }
  AdmobRequestRewardBasedVideo();
  log::info("Admob ad is not loaded. Requested again");
  // Makes onGui put up the not-available box on its next draw.
  showError = true;
}

// ---------------------------------------------------------------------------------- secondary network

void AdsManager::InitializeSecondaryAds() {
  // From here on TestMode tells whether this is a development build, whatever the scene data said;
  // the same value is passed to the network. On an unsupported platform the flag still changes but
  // the network is not started.
  TestMode = Engine::get().app().developmentBuild;
  if (secondary().isSupported()) secondary().initialize(secondaryIDAndroid, TestMode);
}

// When the placement is not ready this only logs; there is no box and no fallback to the other
// network. AdOnLevelComplete is the call that falls back.
void AdsManager::ShowSecondaryInterstitial() {
  ads::ShowOptions options = showOptions(&AdsManager::HandleShowResultInterstitial);
  if (secondary().isReady(secondaryInterstitialAdID)) secondary().show(secondaryInterstitialAdID, std::move(options));
  else log::info(secondary().name() + " interstitial is not ready");
}

void AdsManager::ShowSecondaryVideoAd() {
  ads::ShowOptions options = showOptions(&AdsManager::HandleShowResultVideo);
  if (secondary().isReady(placementIdVideo)) secondary().show(placementIdVideo, std::move(options));
  else log::info(secondary().name() + " video ad is not ready");
}

void AdsManager::ShowSecondaryRewardedAd() {
  ads::ShowOptions options = showOptions(&AdsManager::HandleShowResultRewarded);
  // The player asked for this video, so its absence is shown on screen, while the interstitial and
  // plain video only log it.
  if (secondary().isReady(placementIdRewarded)) secondary().show(placementIdRewarded, std::move(options));
  else showError = true;
}

namespace {
// "<network> <kind>" and, for failed and skipped, the word that says so.
void logShowResult(const std::string& network, const char* kind, ads::ShowResult result) {
  // With kind "Ad", a skipped video logs the network name followed by " Ad Skipp" as a warning; a
  // finished one logs the same text without the last word, as information.
  std::string line = network + " " + kind;
  switch (result) {
    case ads::ShowResult::Failed: log::error(line + " Fail"); break;
    case ads::ShowResult::Skipped: log::warning(line + " Skipp"); break;
    case ads::ShowResult::Finished: log::info(line); break;
  }
}
}  // namespace

void AdsManager::HandleShowResultInterstitial(ads::ShowResult result) {
  logShowResult(secondary().name(), "Interstitial", result);
}

void AdsManager::HandleShowResultVideo(ads::ShowResult result) { logShowResult(secondary().name(), "Ad", result); }

// Result handler for both ShowSecondaryRewardedAd and RewardedVideoAds. Only Finished pays; a
// failed or skipped video ends with a log line.
void AdsManager::HandleShowResultRewarded(ads::ShowResult result) {
  switch (result) {
    case ads::ShowResult::Failed: log::error("Video failed to show"); break;
    case ads::ShowResult::Skipped: log::warning("Video was skipped - Do NOT reward the player"); break;
    case ads::ShowResult::Finished:
      log::info("Video completed - Offer a reward to the player");
      OnVideoReward();
      break;
  }
}

// ---------------------------------------------------------------------------------- other operations

void AdsManager::AdOnLevelComplete() {
  ads::ShowOptions a = showOptions(&AdsManager::HandleShowResultInterstitial);
  ads::ShowOptions b = showOptions(&AdsManager::HandleShowResultVideo);
  // Tries the sources in a fixed order: the secondary interstitial, the secondary video, then the
  // primary interstitial. Each return keeps a second ad from following the first.
  if (secondary().isReady(secondaryInterstitialAdID)) {
    secondary().show(secondaryInterstitialAdID, std::move(a));
    return;
  }
  if (secondary().isReady(placementIdVideo)) {
    secondary().show(placementIdVideo, std::move(b));
    return;
  }
  AdmobShowInterstitial();
}

void AdsManager::RewardedVideoAds(int type) {
  // Stored before anything is shown, because the payout happens later in a callback that carries
  // no reward type. A further request made before then changes what the video pays.
  rewardType = type;
  ads::ShowOptions options = showOptions(&AdsManager::HandleShowResultRewarded);
  if (secondary().isReady(placementIdRewarded)) {
    secondary().show(placementIdRewarded, std::move(options));
    log::info("Showing " + secondary().name() + " rewarded video");
    return;
  }
  // The primary network is only the second choice here; its payout comes through
  // HandleRewardBasedVideoRewarded.
  if (admobRewardAd && admobRewardAd->isLoaded()) {
    admobRewardAd->show();
    log::info("Showing Admob rewarded");
    return;
  }
  showError = true;
  log::info("Rewarded ad is not loaded.");
}

// The one point where both networks' rewarded videos meet. It passes on the stored type and does
// not reset it, so each call raises a reward.
void AdsManager::OnVideoReward() { rewards::raise(rewardType); }

void requestRewardedVideo(const Component& requester, RewardType type) {
  // The enum travels as an int because RewardedVideoAds takes one, and rewardType keeps it in that
  // form until the payout.
  if (AdsManager* ads = AdsManager::instance()) return ads->RewardedVideoAds(int(type));
  // These words serve only the error text below; a type not named here is logged as "reward".
  const char* what = type == RewardType::Life         ? "revive"
                     : type == RewardType::DoubleCash ? "double-cash"
                     : type == RewardType::Unlock     ? "unlock"
                                                      : "reward";
  log::error(requester.object().path() + " " + requester.classInfo().name + ": no ad service is running; the " +
             what + " video is not requested");
}

void AdsManager::OnRateUs() {
  // The host comes from scene data and becomes part of a link the system opens: a host name or nothing.
  if (!isHostName(storeHost)) {
    log::error("AdsManager on " + object().path() + ": storeHost \"" + storeHost +
               "\" is not a host name (letters, digits, dots and hyphens); the rate link is not opened");
    return;
  }
  links::open(storeDetailsLink(storeHost, bundleIdentifierAndroid));
}

void AdsManager::OnMoreGames() { links::open(moreGamesPlay); }

// ---------------------------------------------------------------------------------- network events

void AdsManager::HandleOnAdLoadedSB(ads::BannerView&) { log::info("Admob Smart Banner HandleAdLoaded event received"); }
// A failed banner is only logged; nothing loads it again until AdmobRequestSmartBanner is called.
void AdsManager::HandleOnAdFailedToLoadSB(ads::BannerView&, const std::string& message) {
  log::info("Admob Smart Banner HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleOnAdOpenedSB(ads::BannerView&) { log::info("Admob Smart Banner HandleAdOpened event received"); }
void AdsManager::HandleOnAdClosedSB(ads::BannerView&) { log::info("Admob Smart Banner HandleAdClosed event received"); }
void AdsManager::HandleOnAdLeavingApplicationSB(ads::BannerView&) {
  log::info("Admob Smart Banner HandleAdLeavingApplication event received");
}

void AdsManager::HandleOnAdLoadedBB(ads::BannerView&) { log::info("Admob Big Banner HandleAdLoaded event received"); }
// Like the smart banner's handler, this starts no new request.
void AdsManager::HandleOnAdFailedToLoadBB(ads::BannerView&, const std::string& message) {
  log::info("Admob Big Banner HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleOnAdOpenedBB(ads::BannerView&) { log::info("Admob Big Banner HandleAdOpened event received"); }
void AdsManager::HandleOnAdClosedBB(ads::BannerView&) { log::info("Admob Big Banner HandleAdClosed event received"); }
void AdsManager::HandleOnAdLeavingApplicationBB(ads::BannerView&) {
  log::info("Admob Big Banner HandleAdLeavingApplication event received");
}

void AdsManager::HandleOnAdLoadedInterstitial(ads::InterstitialAd&) {
  log::info("Admob Interstitial HandleAdLoaded event received");
}
// No retry here: the next AdmobShowInterstitial call finds nothing loaded and requests a new ad.
void AdsManager::HandleOnAdFailedToLoadInterstitial(ads::InterstitialAd&, const std::string& message) {
  log::info("Admob Interstitial HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleOnAdOpenedInterstitial(ads::InterstitialAd&) {
  log::info("Admob Interstitial HandleAdOpened event received");
}
// An interstitial is replaced as soon as it is closed, so the next one can load before the next
// level ends.
void AdsManager::HandleOnAdClosedInterstitial(ads::InterstitialAd&) {
  log::info("Admob Interstitial HandleAdClosed event received");
  AdmobRequestInterstitial();
}
void AdsManager::HandleOnAdLeavingApplicationInterstitial(ads::InterstitialAd&) {
  log::info("Admob Interstitial HandleAdLeavingApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoaded(ads::RewardedAd&) { log::info("HandleRewardBasedVideoLoaded event received"); }
// Only logs. AdmobShowRewardVideoAd requests a new ad if it is called while none is loaded.
void AdsManager::HandleRewardBasedVideoFailedToLoad(ads::RewardedAd&, const std::string& message) {
  log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdsManager::HandleRewardBasedVideoOpened(ads::RewardedAd&) { log::info("HandleRewardBasedVideoOpened event received"); }
void AdsManager::HandleRewardedAdFailedToShow(ads::RewardedAd&, const std::string&) {
  log::info("HandleRewardBasedVideoStarted event received");
}
// Loads again into the same object, so the handlers attached in AdmobRequestRewardBasedVideo stay
// in place and need no new subscription.
void AdsManager::HandleRewardBasedVideoClosed(ads::RewardedAd&) {
  log::info("HandleRewardBasedVideoClosed event received");
  if (admobRewardAd) admobRewardAd->loadAd(CreateAdRequest());
}
// What the player gets depends on rewardType alone; the network's own amount and type appear only
// in the log line.
void AdsManager::HandleRewardBasedVideoRewarded(ads::RewardedAd&, const ads::Reward& reward) {
  OnVideoReward();
  log::info("HandleRewardBasedVideoRewarded event received for " + formatRewardAmount(reward.amount) + " " + reward.type);
}

// ------------------------------------------------------------------------------- not-available box

void AdsManager::InitStyles() {
  // The style is built once, and later draws return here.
  if (currentStyle) return;
  currentStyle = gui::defaultBoxStyle();
  currentStyle->fontSize = 40;
  currentStyle->alignment = TextAnchor::MiddleCenter;
}

// A sequence that resumes after two real seconds, so the box's time does not follow the game
// clock.
TimedSequence AdsManager::SetFalse() {
  co_await WaitRealSeconds{2};
  showError = false;
}

void AdsManager::onGui() {
  if (!showError) return;
  // Must come before the box is drawn: currentStyle is an empty optional until then, and
  // dereferencing it empty is undefined.
  InitStyles();
  // The screen size is read at each draw, so the box stays centred across when the size changes.
  const AppState& app = Engine::get().app();
  gui::box(notAvailableBoxRect(app.screenWidth, app.screenHeight), kVideoNotAvailableText, *currentStyle);
  startSequence(SetFalse());
}

}  // namespace tw
