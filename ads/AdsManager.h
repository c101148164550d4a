// AdsManager: the ad service in the boot scene, the one place the game talks to the two ad networks.
// At start it starts both networks, asks for both banners, an interstitial and a rewarded ad, keeps the screen
// awake and, 5 game seconds later, hands off to "MainMenu". Its object survives every scene load; the first
// instance wins and every later one removes its object when created. Rewarded videos pay through the reward
// events (RewardEvents.h) by the type of the latest request; with no video to show it puts up a small
// not-available box for 2 real seconds. It also opens the rate and more-games links.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ads/RewardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/TimedSequence.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Gui.h"

namespace tw {

// The not-available box: centred across, ending 50 pixels above the screen's centre. Screen pixels, origin top left.
Rect notAvailableBoxRect(int screenWidth, int screenHeight);
inline constexpr const char* kVideoNotAvailableText = "Video Not Avaiable!\n Try again later";
// A reward amount as the shortest plain decimal that reads back to the same double: no trailing zeros, no
// exponent ("10", "2.5", "0.00000000001").
std::string formatRewardAmount(double amount);
// The store's details page of a package: https://HOST/store/apps/details?id=PACKAGE (the id percent-encoded).
std::string storeDetailsLink(const std::string& storeHost, const std::string& bundleIdentifier);
// A DNS host name: dot-separated labels of letters, digits and hyphens (not at a label's ends), 253 bytes at most.
bool isHostName(std::string_view host);

class AdsManager : public Behaviour {
  TW_CLASS(AdsManager, Behaviour)
 public:
  AdsManager();
  ~AdsManager() override;

  // The first ad service created; empty before the boot scene has run.
  static AdsManager* instance() { return instance_.get(); }

  // Class-level reward events (one list each for the whole game).
  static constexpr RewardEvent<rewardLife>& RewardLife = rewards::RewardLife;
  static constexpr RewardEvent<rewardDoubleCash>& RewardDoubleCash = rewards::RewardDoubleCash;
  static constexpr RewardEvent<reward50Coin>& Reward50Cash = rewards::Reward50Cash;
  static constexpr RewardEvent<watchVideoUnlockPlayer>& RewardUnlock = rewards::RewardUnlock;
  static constexpr RewardEvent<watchVideoRandomReward>& RandomReward = rewards::RandomReward;

  // Settings (scene data). Only the Android identifiers are read, on every platform.
  std::string bundleIdentifierAndroid;     // the game's package on the store; the rate link is built from it
  std::string storeHost = "play.google.com";  // host of the store's details page; not a host name: no link
  std::string AdmobAppIDAndriod;           // not read
  std::string AdmobSmartBannerIDAndroid;
  std::string AdmobBigBannerIDAndroid;
  std::string AdmobInterstitialIDAndroid;
  std::string AdmobRewardVideoIDAndroid;
  std::string secondaryIDAndroid;          // the secondary network's game identifier
  std::string moreGamesPlay;               // the more-games link, opened as set
  std::string secondaryInterstitialAdID = "interstitial";  // = "interstitial", the name set up on the network's side
  std::string AdmobAppIDIOS, AdmobSmartBannerIDIOS, AdmobBigBannerIDIOS, AdmobInterstitialIDIOS,
      AdmobRewardVideoIDIOS, secondaryIDIOS, moreGamesIOS, rateusIOS;  // carried, never read
  // = false. True at start: the four primary units become the network's published test units. The start then
  // overwrites it with whether this is a development build.
  bool TestMode = false;

  // Primary network.
  void AdmobRequestSmartBanner();
  void AdmobShowSmartBanner();
  void AdmobHideSmartBanner();
  void AdmobDestroySmartBanner();
  void AdmobRequestBigBanner();
  void AdmobShowBigBanner();
  void AdmobHideBigBanner();
  void AdmobDestroyBigBanner();
  void AdmobRequestInterstitial();
  void AdmobShowInterstitial();
  void AdmobRequestRewardBasedVideo();
  void AdmobShowRewardVideoAd();
  ads::AdRequest CreateAdRequest() const;

  // Secondary network.
  void InitializeSecondaryAds();
  void ShowSecondaryInterstitial();
  void ShowSecondaryVideoAd();
  void ShowSecondaryRewardedAd();
  void HandleShowResultInterstitial(ads::ShowResult result);
  void HandleShowResultVideo(ads::ShowResult result);
  void HandleShowResultRewarded(ads::ShowResult result);

  // Other operations.
  void AdOnLevelComplete();
  void RewardedVideoAds(int type);
  void OnVideoReward();
  void LoadNextScn();
  void OnRateUs();
  void OnMoreGames();
  // Whether the hand-off to "MainMenu" has happened (it happens once per run).
  bool handedOff() const { return handedOff_; }

  // Primary network events.
  void HandleOnAdLoadedSB(ads::BannerView& sender);
  void HandleOnAdFailedToLoadSB(ads::BannerView& sender, const std::string& message);
  void HandleOnAdOpenedSB(ads::BannerView& sender);
  void HandleOnAdClosedSB(ads::BannerView& sender);
  void HandleOnAdLeavingApplicationSB(ads::BannerView& sender);
  void HandleOnAdLoadedBB(ads::BannerView& sender);
  void HandleOnAdFailedToLoadBB(ads::BannerView& sender, const std::string& message);
  void HandleOnAdOpenedBB(ads::BannerView& sender);
  void HandleOnAdClosedBB(ads::BannerView& sender);
  void HandleOnAdLeavingApplicationBB(ads::BannerView& sender);
  void HandleOnAdLoadedInterstitial(ads::InterstitialAd& sender);
  void HandleOnAdFailedToLoadInterstitial(ads::InterstitialAd& sender, const std::string& message);
  void HandleOnAdOpenedInterstitial(ads::InterstitialAd& sender);
  void HandleOnAdClosedInterstitial(ads::InterstitialAd& sender);
  void HandleOnAdLeavingApplicationInterstitial(ads::InterstitialAd& sender);
  void HandleRewardBasedVideoLoaded(ads::RewardedAd& sender);
  void HandleRewardBasedVideoFailedToLoad(ads::RewardedAd& sender, const std::string& message);
  void HandleRewardBasedVideoOpened(ads::RewardedAd& sender);
  void HandleRewardedAdFailedToShow(ads::RewardedAd& sender, const std::string& message);
  void HandleRewardBasedVideoClosed(ads::RewardedAd& sender);
  void HandleRewardBasedVideoRewarded(ads::RewardedAd& sender, const ads::Reward& reward);

  // The not-available box.
  void InitStyles();
  TimedSequence SetFalse();

  void onCreated() override;
  void onStart() override;
  void onDestroyed() override;
  void onGui() override;

 private:
  static ads::PrimaryAdNetwork& primary();
  static ads::SecondaryAdNetwork& secondary();
  ads::ShowOptions showOptions(void (AdsManager::*handler)(ads::ShowResult));
  void requestBanner(std::shared_ptr<ads::BannerView>& field, const std::string& unit, ads::AdSize size,
                     ads::AdPosition position, bool smart);

  static inline InstanceSlot<AdsManager> instance_;

  std::string AdmobRewardedAdUnitId;
  std::shared_ptr<ads::BannerView> bannerViewSmart;
  std::shared_ptr<ads::BannerView> bannerViewBig;
  std::shared_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::RewardedAd> admobRewardAd;
  // The secondary network's placements; never changed after construction.
  std::string placementIdRewarded = "rewardedVideo";
  std::string placementIdVideo = "video";
  int rewardType = 0;
  bool showError = false;
  std::optional<gui::Style> currentStyle;  // made on the first draw and kept
  bool handedOff_ = false;
};

// The screens' one way to ask for a rewarded video: through the ad service, or an error naming `requester`
// when no ad service is running.
void requestRewardedVideo(const Component& requester, RewardType type);

}  // namespace tw
