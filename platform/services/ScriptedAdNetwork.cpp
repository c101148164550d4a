#include "platform/services/ScriptedAdNetwork.h"

#include <array>

namespace tw::ads {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::SmartBanner: return "smart-banner";
    case AdKind::BigBanner: return "big-banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "?";
}

std::optional<AdKind> parseAdKind(std::string_view name) {
  // Compares against adKindName(), so names printed and names accepted stay the same. Matching is
  // exact, and an unknown name gives no value.
  for (AdKind k : {AdKind::SmartBanner, AdKind::BigBanner, AdKind::Interstitial, AdKind::Rewarded})
    if (name == adKindName(k)) return k;
  return std::nullopt;
}

namespace {

// A scripted primary handle of any kind: its state, and the events a script can make it raise.
class ScriptedHandle {
 public:
  virtual ~ScriptedHandle() = default;
  AdKind kind = AdKind::SmartBanner;
  std::string unit;
  // Set by countLoad() and cleared by fill(), fail() or destroy(); fill() and fail() refuse to act
  // without it.
  bool loadPending = false;
  bool loaded = false;
  bool visible = false;  // banners
  bool destroyed = false;

  virtual void raiseLoaded() = 0;
  virtual void raiseFailedToLoad(const std::string& message) = 0;
  virtual void raiseOpening() = 0;
  virtual bool raiseLeaving() = 0;  // false: this kind has no such event
  virtual void raiseClosed() = 0;
};

}  // namespace

// Shared by the network and its handles, so a handle that outlives the network stays harmless.
struct ScriptedAdNetwork::Ledger {
  std::array<int, kAdKinds> loads{};
  std::array<std::weak_ptr<ScriptedHandle>, kAdKinds> latest;  // the latest handle of each kind
  // A full-screen ad is kept alive while it covers the screen, as a network keeps the ad it shows.
  std::shared_ptr<ScriptedHandle> showingInterstitial, showingRewarded;
  std::string lastShown = "none";
  bool pauseOnBackground = false;

  bool supported = true;
  // Empty until the game initialises the secondary network; isReady() answers false until then.
  std::optional<SecondaryInit> init;
  std::map<std::string, bool> ready;
  struct Showing {
    std::string placement;
    ShowOptions options;
  };
  // Several placements may be pending at once; result() answers the one shown first.
  std::deque<Showing> showing;  // oldest first

  std::shared_ptr<ScriptedHandle> latestOf(AdKind k) const { return latest[size_t(k)].lock(); }
  // A second load before the fill raises the count but leaves just one load pending, so a single
  // fill() or fail() answers both.
  void countLoad(ScriptedHandle& h) {
    ++loads[size_t(h.kind)];
    h.loadPending = true;
  }
};

namespace {

using Ledger = ScriptedAdNetwork::Ledger;

// The events a script raises on a handle of kind `Ad`, the same for every kind; only banners and interstitials
// have a leaving-the-app event.
template <class Ad>
class ScriptedAd : public Ad, public ScriptedHandle {
 public:
  explicit ScriptedAd(std::shared_ptr<Ledger> l) : ledger_(std::move(l)) {}

  void raiseLoaded() override { this->onAdLoaded.emit(*this); }
  void raiseFailedToLoad(const std::string& m) override { this->onAdFailedToLoad.emit(*this, m); }
  void raiseOpening() override { this->onAdOpening.emit(*this); }
  bool raiseLeaving() override {
    if constexpr (requires(Ad& ad) { ad.onAdLeavingApplication; }) {
      this->onAdLeavingApplication.emit(*this);
      return true;
    }
    return false;
  }
  void raiseClosed() override { this->onAdClosed.emit(*this); }

 protected:
  std::shared_ptr<Ledger> ledger_;
};

class ScriptedBanner : public ScriptedAd<BannerView> {
 public:
  using ScriptedAd::ScriptedAd;
  void loadAd(const AdRequest&) override {
    if (!destroyed) ledger_->countLoad(*this);
  }
  void show() override { visible = !destroyed; }
  void hide() override { visible = false; }
  void destroy() override {
    destroyed = true;
    visible = loadPending = loaded = false;
  }
};

class ScriptedInterstitial : public ScriptedAd<InterstitialAd>, public std::enable_shared_from_this<ScriptedInterstitial> {
 public:
  using ScriptedAd::ScriptedAd;
  void loadAd(const AdRequest&) override {
    if (!destroyed) ledger_->countLoad(*this);
  }
  bool isLoaded() const override { return loaded && !destroyed; }
  void show() override {
    if (!isLoaded()) return;
    loaded = false;
    ledger_->showingInterstitial = shared_from_this();
    ledger_->lastShown = "primary/interstitial";
  }
  void destroy() override {
    destroyed = true;
    loadPending = loaded = false;
  }
};

class ScriptedRewarded : public ScriptedAd<RewardedAd>, public std::enable_shared_from_this<ScriptedRewarded> {
 public:
  using ScriptedAd::ScriptedAd;
  void loadAd(const AdRequest&) override { ledger_->countLoad(*this); }
  bool isLoaded() const override { return loaded; }
  void show() override {
    if (!loaded) return;
    loaded = false;
    ledger_->showingRewarded = shared_from_this();
    ledger_->lastShown = "primary/rewarded";
  }
  void raiseEarned(const Reward& r) { onUserEarnedReward.emit(*this, r); }
  void raiseFailedToShow(const std::string& m) { onAdFailedToShow.emit(*this, m); }
};

// Makes a handle and registers it as the latest of its kind. An older handle of that kind keeps
// working for the game, but fill() and fail() no longer reach it, so a load still pending on it
// stays unanswered.
template <class H>
std::shared_ptr<H> made(const std::shared_ptr<Ledger>& ledger, AdKind kind, const std::string& unit) {
  auto h = std::make_shared<H>(ledger);
  h->kind = kind;
  h->unit = unit;
  ledger->latest[size_t(kind)] = h;
  return h;
}

class ScriptedPrimary : public PrimaryAdNetwork {
 public:
  explicit ScriptedPrimary(std::shared_ptr<Ledger> l) : ledger_(std::move(l)) {}
  // A script has no start-up to wait for, and the game ignores the completion, so none is sent.
  void initialize(std::function<void()>) override {}
  void setiOSAppPauseOnBackground(bool pause) override { ledger_->pauseOnBackground = pause; }
  std::shared_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition) override {
    return made<ScriptedBanner>(ledger_, size.fullWidth ? AdKind::SmartBanner : AdKind::BigBanner, adUnit);
  }
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) override {
    return made<ScriptedInterstitial>(ledger_, AdKind::Interstitial, adUnit);
  }
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnit) override {
    return made<ScriptedRewarded>(ledger_, AdKind::Rewarded, adUnit);
  }

 private:
  std::shared_ptr<Ledger> ledger_;
};

class ScriptedSecondary : public SecondaryAdNetwork {
 public:
  explicit ScriptedSecondary(std::shared_ptr<Ledger> l) : ledger_(std::move(l)) {}
  std::string name() const override { return "ScriptedAds"; }
  bool isSupported() const override { return ledger_->supported; }
  void initialize(const std::string& gameId, bool testMode) override {
    ledger_->init = ScriptedAdNetwork::SecondaryInit{gameId, testMode};
  }
  bool isReady(const std::string& placement) const override {
    if (!ledger_->init) return false;  // never initialised: nothing ever becomes ready
    auto it = ledger_->ready.find(placement);
    // A placement the script never mentioned counts as not ready.
    return it != ledger_->ready.end() && it->second;
  }
  void show(const std::string& placement, ShowOptions options) override {
    if (!isReady(placement)) {
      // The game asks first; a placement shown while not ready fails on the spot.
      if (options.resultCallback) options.resultCallback(ShowResult::Failed);
      return;
    }
    ledger_->lastShown = "secondary/" + placement;
    // The ready flag is not used up by showing: the placement stays ready until setReady() says
    // otherwise. The callback waits in the queue for result().
    ledger_->showing.push_back({placement, std::move(options)});
  }

 private:
  std::shared_ptr<Ledger> ledger_;
};

std::string nothing(AdKind k) { return std::string("no ") + adKindName(k) + " has been created"; }
std::string noLoad(AdKind k) { return std::string("the latest ") + adKindName(k) + " has no load pending"; }

}  // namespace

struct ScriptedAdNetwork::Networks {
  ScriptedPrimary primary;
  ScriptedSecondary secondary;
};

// Both networks copy the shared pointer, so ledger_ must be constructed before networks_.
ScriptedAdNetwork::ScriptedAdNetwork()
    : ledger_(std::make_shared<Ledger>()), networks_(new Networks{ScriptedPrimary(ledger_), ScriptedSecondary(ledger_)}) {}
ScriptedAdNetwork::~ScriptedAdNetwork() {
  // An ad on screen holds the ledger that holds it: let go of both.
  ledger_->showingInterstitial.reset();
  ledger_->showingRewarded.reset();
  // Callbacks of placements still waiting are dropped without being called.
  ledger_->showing.clear();
}

PrimaryAdNetwork& ScriptedAdNetwork::primary() { return networks_->primary; }
SecondaryAdNetwork& ScriptedAdNetwork::secondary() { return networks_->secondary; }

std::string ScriptedAdNetwork::fill(AdKind kind) {
  auto h = ledger_->latestOf(kind);
  if (!h) return nothing(kind);
  if (!h->loadPending) return noLoad(kind);
  // The flags change before the event, so a listener may call show() or loadAd() at once and find
  // the ad in its new state. The local pointer keeps the handle alive if the listener drops it.
  h->loadPending = false;
  h->loaded = true;
  h->raiseLoaded();
  return {};
}

std::string ScriptedAdNetwork::fail(AdKind kind, const std::string& message) {
  auto h = ledger_->latestOf(kind);
  if (!h) return nothing(kind);
  if (!h->loadPending) return noLoad(kind);
  // loaded is left alone, so an ad filled by an earlier load can still be shown after a later load
  // fails.
  h->loadPending = false;
  h->raiseFailedToLoad(message);
  return {};
}

namespace {
// Banners act through the latest one; full-screen ads through the one covering the screen.
std::shared_ptr<ScriptedHandle> target(const Ledger& l, AdKind kind, std::string& error) {
  std::shared_ptr<ScriptedHandle> h;
  if (kind == AdKind::Interstitial) h = l.showingInterstitial;
  else if (kind == AdKind::Rewarded) h = l.showingRewarded;
  else h = l.latestOf(kind);
  // A banner needs only to exist and not be destroyed; it may be hidden or not yet loaded.
  if (!h || h->destroyed)
    error = kind == AdKind::Interstitial || kind == AdKind::Rewarded
                ? std::string("no ") + adKindName(kind) + " is being shown"
                : nothing(kind);
  // Relies on the caller passing in an empty string, since any text in it means failure.
  return error.empty() ? h : nullptr;
}
}  // namespace

std::string ScriptedAdNetwork::open(AdKind kind) {
  std::string error;
  if (auto h = target(*ledger_, kind, error)) h->raiseOpening();
  return error;
}

std::string ScriptedAdNetwork::leave(AdKind kind) {
  std::string error;
  if (auto h = target(*ledger_, kind, error))
    if (!h->raiseLeaving()) error = std::string("a ") + adKindName(kind) + " ad has no leaving-the-app event";
  return error;
}

std::string ScriptedAdNetwork::close(AdKind kind) {
  std::string error;
  auto h = target(*ledger_, kind, error);
  if (!h) return error;
  // The slot is emptied before the event, so a listener may show the next ad from inside it
  // without having that one cleared afterwards. For a banner no slot applies, and its visible flag
  // does not change.
  if (kind == AdKind::Interstitial) ledger_->showingInterstitial.reset();
  if (kind == AdKind::Rewarded) ledger_->showingRewarded.reset();
  h->raiseClosed();
  return {};
}

std::string ScriptedAdNetwork::earn(double amount, const std::string& type) {
  // The cast holds because only ScriptedRewarded::show() fills this slot.
  auto h = std::static_pointer_cast<ScriptedRewarded>(ledger_->showingRewarded);
  if (!h) return "no rewarded is being shown";
  // Earning does not end the ad: it stays on screen until close(), and a script that closes
  // without calling this plays a video left early.
  h->raiseEarned(Reward{type, amount});
  return {};
}

std::string ScriptedAdNetwork::failShow(const std::string& message) {
  auto h = std::static_pointer_cast<ScriptedRewarded>(std::move(ledger_->showingRewarded));
  // The failed ad leaves the slot before its event is raised, and no closed event follows.
  // lastShown() still names it, because show() had already recorded it.
  ledger_->showingRewarded.reset();
  if (!h) return "no rewarded is being shown";
  h->raiseFailedToShow(message);
  return {};
}

void ScriptedAdNetwork::setSupported(bool supported) { ledger_->supported = supported; }
void ScriptedAdNetwork::setReady(const std::string& placement, bool ready) { ledger_->ready[placement] = ready; }

std::string ScriptedAdNetwork::result(ShowResult r) {
  if (ledger_->showing.empty()) return "no secondary placement is being shown";
  Ledger::Showing s = std::move(ledger_->showing.front());
  // Removed before the callback runs, so a callback that shows another placement adds it to a
  // queue that no longer holds this one.
  ledger_->showing.pop_front();
  if (s.options.resultCallback) s.options.resultCallback(r);
  return {};
}

std::optional<std::string> ScriptedAdNetwork::unit(AdKind kind) const {
  auto h = ledger_->latestOf(kind);
  // No value means there is no live handle of this kind, which differs from a handle with an empty
  // unit.
  if (!h) return std::nullopt;
  return h->unit;
}

std::optional<bool> ScriptedAdNetwork::visible(AdKind kind) const {
  auto h = ledger_->latestOf(kind);
  if (!h) return std::nullopt;
  // Only banners set this flag, so a full-screen ad reports false even while it is showing.
  return h->visible;
}

int ScriptedAdNetwork::loads(AdKind kind) const { return ledger_->loads[size_t(kind)]; }
const std::string& ScriptedAdNetwork::lastShown() const { return ledger_->lastShown; }
const std::optional<ScriptedAdNetwork::SecondaryInit>& ScriptedAdNetwork::secondaryInit() const { return ledger_->init; }
bool ScriptedAdNetwork::pauseOnBackground() const { return ledger_->pauseOnBackground; }

}  // namespace tw::ads
