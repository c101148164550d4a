// The two ad networks the ad service talks to, as the operations it needs of them, and the engine system
// that holds the installed pair and drives it every frame.
//
// Primary network: banners, interstitials and rewarded ads, each a handle with events.
// Secondary network: named placements (interstitial, skippable video, rewarded video) shown with a result callback.
//
// Every callback reaches the game on the main loop: an implementation delivers its events either from the
// system's input phase or from a call the main loop made (a scenario line), never from another thread, and
// never from inside the game's own call into it (show, load), so handlers may replace the handle freely.
//
// Which implementation is installed is a process-wide choice the app makes before the engine starts:
// the offline house-ad network by default, the scripted one for scenario runs (see setDefaultAdNetworkKind).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tw::ads {

// A network event: every handler runs, in the order of subscription. A handler may drop the handle that
// raised it; the raiser keeps the handle alive until the last handler returns.
template <class... A>
class AdSignal {
 public:
  void subscribe(std::function<void(A...)> handler) { handlers_.push_back(std::move(handler)); }
  void emit(A... args) const {
    std::vector<std::function<void(A...)>> calls = handlers_;
    for (auto& h : calls) h(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::function<void(A...)>> handlers_;
};

// An ad request. The game only ever asks for the default one (no keywords, no test devices, no extras).
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
  std::map<std::string, std::string> extras;
};
class AdRequestBuilder {
 public:
  AdRequestBuilder& addKeyword(std::string word);
  AdRequestBuilder& addTestDevice(std::string device);
  AdRequestBuilder& addExtra(std::string key, std::string value);
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

// Banner sizes in density-independent pixels; the smart banner spans the screen's width at a height the
// network chooses.
struct AdSize {
  int width = 0, height = 0;
  bool fullWidth = false;
  static AdSize smartBanner() { return {0, 50, true}; }
  static AdSize mediumRectangle() { return {300, 250, false}; }
  bool operator==(const AdSize&) const = default;
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct Reward {
  std::string type;    // the network's own reward name; the game only logs it
  double amount = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdSignal<BannerView&> onAdLoaded;
  AdSignal<BannerView&, const std::string&> onAdFailedToLoad;  // the network's message
  AdSignal<BannerView&> onAdOpening;
  AdSignal<BannerView&> onAdClosed;
  AdSignal<BannerView&> onAdLeavingApplication;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;  // the handle raises nothing afterwards
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdSignal<InterstitialAd&> onAdLoaded;
  AdSignal<InterstitialAd&, const std::string&> onAdFailedToLoad;
  AdSignal<InterstitialAd&> onAdOpening;
  AdSignal<InterstitialAd&> onAdClosed;
  AdSignal<InterstitialAd&> onAdLeavingApplication;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;  // a shown interstitial is used up: not loaded until loaded again
  virtual void destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  AdSignal<RewardedAd&> onAdLoaded;
  AdSignal<RewardedAd&, const std::string&> onAdFailedToLoad;
  AdSignal<RewardedAd&> onAdOpening;
  AdSignal<RewardedAd&, const std::string&> onAdFailedToShow;
  AdSignal<RewardedAd&, const Reward&> onUserEarnedReward;
  AdSignal<RewardedAd&> onAdClosed;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;  // used up by showing, as an interstitial is; the same handle may load again
};

class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;
  virtual void initialize(std::function<void()> onComplete) = 0;
  // Pauses the app while a full-screen ad covers it (only phones that need it honour this).
  virtual void setiOSAppPauseOnBackground(bool pause) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) = 0;
  virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnit) = 0;
};

enum class ShowResult { Failed, Skipped, Finished };
struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;  // called once, when the placement ends
};

class SecondaryAdNetwork {
 public:
  virtual ~SecondaryAdNetwork() = default;
  // The implementation's own name, as log lines about it say it.
  virtual std::string name() const = 0;
  virtual bool isSupported() const = 0;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  virtual void show(const std::string& placement, ShowOptions options) = 0;
};

// An installed pair of networks and the frame work they need.
class AdNetworkSet {
 public:
  virtual ~AdNetworkSet() = default;
  virtual PrimaryAdNetwork& primary() = 0;
  virtual SecondaryAdNetwork& secondary() = 0;
  virtual void update() {}    // input phase: timers, callbacks
  virtual void drawGui() {}   // GUI phase: banners, full-screen ads
};

enum class AdNetworkKind { House, Scripted };
// The implementation an engine's ad networks start with. Set by the app before the engine starts; House by default.
void setDefaultAdNetworkKind(AdNetworkKind kind);

class ScriptedAdNetwork;

// The engine's ad networks. Created on first use with the process's default kind.
class AdNetworks : public EngineSystem {
 public:
  AdNetworks();
  static AdNetworks& get() { return Engine::get().system<AdNetworks>(); }

  PrimaryAdNetwork& primary() { return set_->primary(); }
  SecondaryAdNetwork& secondary() { return set_->secondary(); }
  // Replaces the installed pair (tests; a real SDK adapter).
  void install(std::unique_ptr<AdNetworkSet> set);
  void install(AdNetworkKind kind);
  // The scripted pair when it is the one installed, else null.
  ScriptedAdNetwork* scripted() const { return scripted_; }
  AdNetworkSet& installed() { return *set_; }

  void input() override { set_->update(); }
  void gui() override { set_->drawGui(); }

 private:
  std::unique_ptr<AdNetworkSet> set_;
  ScriptedAdNetwork* scripted_ = nullptr;
};

}  // namespace tw::ads
