#include "platform/services/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/WindowEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/ui/Gui.h"

namespace tw::ads {

struct HouseAdNetwork::State {
  HouseAdSettings settings;

  // Real-time timers; a zero delay delivers on the next update, so no callback runs inside the caller's call.
  struct Timer {
    double due;
    uint64_t order;
    std::function<void()> fire;
  };
  std::vector<Timer> timers;
  uint64_t nextOrder = 0;
  void after(double seconds, std::function<void()> fire) {
    // A negative delay counts as zero. The running number lets update() keep timers with equal due
    // times in the order they were added.
    timers.push_back({now() + std::max(0.0, seconds), nextOrder++, std::move(fire)});
  }
  static double now() { return Engine::get().clock().realTime(); }

  // The one full-screen video; `end(watched)` runs when it ends or is closed.
  struct Playing {
    std::string what;
    double endsAt = 0;
    std::function<void(bool watched)> end;
  };
  std::optional<Playing> playing;
  bool startVideo(std::string what, std::function<void(bool watched)> end) {
    // One slot serves both networks. A refused video never runs its `end`, so the caller must
    // report the failure itself.
    if (playing) return false;
    playing = Playing{std::move(what), now() + std::max(0.01, settings.videoSeconds), std::move(end)};
    return true;
  }
  void finishVideo(bool watched) {
    if (!playing) return;
    // Moved out and cleared before the call: `end` may start another video, which startVideo()
    // would refuse while `playing` is set, and the local copy keeps the captured ad alive until
    // its handlers return.
    Playing p = std::move(*playing);
    playing.reset();
    p.end(watched);
  }

  struct BannerInfo {
    std::weak_ptr<void> handle;
    // Points into the banner object, so it may be read only while `handle` has not expired.
    const bool* visible;
    AdSize size;
    AdPosition position;
    std::string unit;
  };
  std::vector<BannerInfo> banners;

  // Secondary network: every placement fills `fillSeconds` after start-up and again after each of its shows.
  bool initialised = false;
  // The ready time of a placement with no entry in readyAt, that is, one whose show has not yet
  // ended.
  double firstFill = 0;
  std::map<std::string, double> readyAt;
};

namespace {

using State = HouseAdNetwork::State;

class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  explicit HouseBanner(std::shared_ptr<State> s) : state_(std::move(s)) {}
  void loadAd(const AdRequest&) override {
    if (destroyed_) return;
    // Numbers this load, and a fill counts only if its number is still the latest: two loads in a
    // row get 1 and 2, and the timer for 1 does nothing.
    uint64_t load = ++loads_;
    std::weak_ptr<HouseBanner> self = weak_from_this();
    state_->after(state_->settings.fillSeconds, [self, load] {
      // The weak handle lets a dropped banner die with its fill pending; the locked copy keeps it
      // alive while handlers run, even if one of them drops the last outside reference.
      auto b = self.lock();
      if (b && !b->destroyed_ && b->loads_ == load) b->onAdLoaded.emit(*b);
    });
  }
  void show() override { visible_ = !destroyed_; }
  void hide() override { visible_ = false; }
  void destroy() override {
    destroyed_ = true;
    visible_ = false;
  }
  const bool* visibleFlag() const { return &visible_; }

 private:
  std::shared_ptr<State> state_;
  uint64_t loads_ = 0;
  bool visible_ = false;
  bool destroyed_ = false;
};

// Interstitials and rewarded ads: a load fills after the delay; a show plays the video once.
template <class Base>
class HouseFullScreen : public Base, public std::enable_shared_from_this<HouseFullScreen<Base>> {
 public:
  HouseFullScreen(std::shared_ptr<State> s, std::string what) : state_(std::move(s)), what_(std::move(what)) {}
  void loadAd(const AdRequest&) override {
    if (destroyed_) return;
    // Only the newest load's fill counts, as for a banner. loaded_ is left alone meanwhile, so an
    // ad that is already loaded stays showable during a reload.
    uint64_t load = ++loads_;
    std::weak_ptr<HouseFullScreen> self = this->weak_from_this();
    state_->after(state_->settings.fillSeconds, [self, load] {
      auto ad = self.lock();
      if (!ad || ad->destroyed_ || ad->loads_ != load) return;
      ad->loaded_ = true;
      ad->onAdLoaded.emit(*ad);
    });
  }
  bool isLoaded() const override { return loaded_ && !destroyed_; }
  void show() override {
    // The end callback holds a strong reference, so an ad the game drops while its video plays
    // still raises its closing events. State and ad then own each other until finishVideo() or the
    // network's destructor breaks the cycle.
    std::shared_ptr<HouseFullScreen> self = this->shared_from_this();
    if (!isLoaded() || !state_->startVideo(what_, [self](bool watched) { self->ended(watched); })) {
      refused();
      return;
    }
    // Cleared only once the video has started: an ad refused because another is playing stays
    // loaded and can be shown later.
    loaded_ = false;
    std::weak_ptr<HouseFullScreen> weak = self;
    state_->after(0, [weak] {
      if (auto ad = weak.lock()) ad->onAdOpening.emit(*ad);
    });
  }
  // Overrides the interstitial's destroy; a rewarded ad has none to offer.
  void destroy() {
    destroyed_ = true;
    loaded_ = false;
  }

 private:
  void ended(bool watched);
  void refused();

  std::shared_ptr<State> state_;
  std::string what_;
  uint64_t loads_ = 0;
  bool loaded_ = false;
  bool destroyed_ = false;
};

using HouseInterstitial = HouseFullScreen<InterstitialAd>;
using HouseRewarded = HouseFullScreen<RewardedAd>;

template <>
void HouseFullScreen<InterstitialAd>::ended(bool) {
  onAdClosed.emit(*this);
}
template <>
void HouseFullScreen<InterstitialAd>::refused() {}  // an interstitial that cannot show shows nothing

template <>
void HouseFullScreen<RewardedAd>::ended(bool watched) {
  // The reward comes before the close event, and only for a video that ran its full time; one
  // closed early raises onAdClosed alone.
  if (watched) onUserEarnedReward.emit(*this, Reward{state_->settings.rewardType, state_->settings.rewardAmount});
  onAdClosed.emit(*this);
}
template <>
void HouseFullScreen<RewardedAd>::refused() {
  // Worked out now, since the other video may have ended by the time the event is delivered. A
  // loaded ad gets here only when startVideo() refused it, which means a video was already
  // playing.
  std::string why = isLoaded() ? "another ad is on screen" : "the ad is not loaded";
  std::weak_ptr<HouseFullScreen> weak = weak_from_this();
  state_->after(0, [weak, why] {
    if (auto ad = weak.lock()) ad->onAdFailedToShow.emit(*ad, why);
  });
}

class HousePrimary : public PrimaryAdNetwork {
 public:
  explicit HousePrimary(std::shared_ptr<State> s) : state_(std::move(s)) {}
  void initialize(std::function<void()> onComplete) override {
    if (onComplete) state_->after(0, std::move(onComplete));
  }
  void setiOSAppPauseOnBackground(bool) override {}  // nothing covers the app here but our own video
  std::shared_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position) override {
    auto b = std::make_shared<HouseBanner>(state_);
    // Drops the entries of banners already gone, so the list does not grow each time the game
    // replaces its banner.
    std::erase_if(state_->banners, [](const State::BannerInfo& i) { return i.handle.expired(); });
    state_->banners.push_back({b, b->visibleFlag(), size, position, adUnit});
    return b;
  }
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_shared<HouseInterstitial>(state_, "interstitial");
  }
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string&) override {
    return std::make_shared<HouseRewarded>(state_, "rewarded");
  }

 private:
  std::shared_ptr<State> state_;
};

class HouseSecondary : public SecondaryAdNetwork {
 public:
  explicit HouseSecondary(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::string name() const override { return "HouseAds"; }
  bool isSupported() const override { return true; }
  void initialize(const std::string& gameId, bool testMode) override {
    state_->initialised = true;
    state_->firstFill = State::now() + state_->settings.fillSeconds;
    log::info(name() + " started for game \"" + gameId + "\"" + (testMode ? " in test mode" : ""));
  }
  bool isReady(const std::string& placement) const override {
    if (!state_->initialised) return false;
    // A placement on screen keeps its old ready time until its video ends, so the time test alone
    // would still call it ready.
    if (state_->playing && state_->playing->what == placement) return false;
    auto it = state_->readyAt.find(placement);
    // With fillSeconds 2, an initialize at 10 makes placements ready from 12; a show that ends at
    // 40 makes that placement ready again from 42. The 1e-9 absorbs rounding in the sums.
    return State::now() + 1e-9 >= (it == state_->readyAt.end() ? state_->firstFill : it->second);
  }
  void show(const std::string& placement, ShowOptions options) override {
    // Shared because two closures need it: the video's end and, when no video starts, the queued
    // failure. At most one of them runs, so the game never gets two results.
    auto callback = std::make_shared<std::function<void(ShowResult)>>(std::move(options.resultCallback));
    // Weak because State stores the closure below; a strong reference would make State own itself.
    std::weak_ptr<State> weak = state_;
    bool started = isReady(placement) && state_->startVideo(placement, [weak, placement, callback](bool watched) {
      // The new ready time is set before the callback runs, so a handler that asks isReady()
      // already sees the refill delay.
      if (auto s = weak.lock()) s->readyAt[placement] = State::now() + s->settings.fillSeconds;
      if (*callback) (*callback)(watched ? ShowResult::Finished : ShowResult::Skipped);
    });
    if (!started)
      state_->after(0, [callback] {
        if (*callback) (*callback)(ShowResult::Failed);
      });
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace

// Both networks are built on the same State, which gives them common timers and a common video
// slot.
struct HouseAdNetwork::Networks {
  explicit Networks(const std::shared_ptr<State>& s) : primary(s), secondary(s) {}
  HousePrimary primary;
  HouseSecondary secondary;
};

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings) : state_(std::make_shared<State>()) {
  state_->settings = std::move(settings);
  networks_ = std::make_unique<Networks>(state_);
  // Just ahead of the immediate-mode GUI (0): a full-screen ad covers everything, the overlay too.
  windowHandler_ = window_events::add(-1, [this](const void* e) { return handleWindowEvent(e); });
}

HouseAdNetwork::~HouseAdNetwork() {
  // Unhooked first, because the handler captures `this` and reads state_.
  window_events::remove(windowHandler_);
  // A video on screen holds its ad, which holds the state: let go of both.
  state_->playing.reset();
  // Clearing the video and the timers destroys their callbacks without running them, so the game
  // gets no ad events during destruction.
  state_->timers.clear();
}

PrimaryAdNetwork& HouseAdNetwork::primary() { return networks_->primary; }
SecondaryAdNetwork& HouseAdNetwork::secondary() { return networks_->secondary; }
const HouseAdSettings& HouseAdNetwork::settings() const { return state_->settings; }

// Ends a video before looking at the timers, so a zero-delay timer queued by an end handler fires
// in this same update. The close key counts as unwatched even when the time has run out too.
void HouseAdNetwork::update() {
  if (state_->playing) {
    if (Input::get().keyDown(state_->settings.closeKey)) state_->finishVideo(false);
    else if (State::now() + 1e-9 >= state_->playing->endsAt) state_->finishVideo(true);
  }
  double now = State::now();
  // Due timers are taken out before any fires, since a handler may add timers and invalidate the
  // iterators. A zero-delay timer queued by one of them waits for the next update.
  std::vector<State::Timer> due;
  auto& timers = state_->timers;
  for (auto it = timers.begin(); it != timers.end();) {
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = timers.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest due time first, then request order: after a slow frame, a timer due at 4.9 fires
  // before one due at 5.0 even if it was added later.
  std::sort(due.begin(), due.end(), [](const State::Timer& a, const State::Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (State::Timer& t : due) t.fire();
}

namespace {
gui::Style adStyle(int fontSize, Color background) {
  gui::Style s = gui::defaultBoxStyle();
  s.fontSize = fontSize;
  s.alignment = TextAnchor::MiddleCenter;
  s.background = background;
  s.textColor = {1, 1, 1, 1};
  return s;
}

// `wanted` pixels, or less so that the widest line of `text` takes at most 90 % of `width`: a phone held upright
// cut the reward line off at both sides.
int fittingFontSize(const std::string& text, float width, int wanted) {
  const render::FontAtlas* atlas = render::Font::game().atlas(wanted);
  if (!atlas) return wanted;
  float widest = 0;
  for (const render::TextLine& line : render::layoutText(*atlas, text, 0, 1)) widest = std::max(widest, line.width);
  const float room = 0.9f * width;
  return widest > room ? std::max(8, int(std::floor(float(wanted) * room / widest))) : wanted;
}
}  // namespace

void HouseAdNetwork::drawGui() {
  for (const Strip& b : visibleBanners())
    gui::box({b.x, b.y, b.width, b.height}, "Tarnwick - ride further, find more!",
             adStyle(int(std::max(16.0f, std::min(b.height * 0.4f, 40.0f))), {0.1f, 0.3f, 0.2f, 0.95f}));
  auto v = video();
  if (!v) return;
  const AppState& app = Engine::get().app();
  int seconds = int(std::ceil(v->secondsLeft - 1e-9));
  std::string text = "Tarnwick\n\nA house ad\n\n" + std::to_string(seconds);
  if (v->what != "interstitial" && v->what != "video") text += "\n\nWatch to the end for your reward";
  const int size = fittingFontSize(text, float(app.screenWidth), std::max(24, app.screenHeight / 16));
  gui::box({0, 0, float(app.screenWidth), float(app.screenHeight)}, text, adStyle(size, {0.02f, 0.03f, 0.04f, 1}));
  Rect close = closeBox();
  gui::box(close, "X", adStyle(int(close.height * 0.6f), {0.3f, 0.3f, 0.3f, 1}));
}

// Shared by drawing and hit testing, so the area pressed matches the box drawn. On a 1920 by 1080
// screen it is 108 square with its left edge at 1796.
Rect HouseAdNetwork::closeBox() const {
  const AppState& app = Engine::get().app();
  float size = std::max(48.0f, float(app.screenHeight) / 10);
  return {float(app.screenWidth) - size - 16, 16, size, size};
}

bool HouseAdNetwork::pointerReleased(Vec2 screen) {
  if (!state_->playing) return false;
  Rect r = closeBox();
  // A release outside the box closes nothing but is still reported as handled, as the ad covers
  // the whole screen.
  if (screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y && screen.y <= r.y + r.height) closeVideo();
  return true;
}

bool HouseAdNetwork::handleWindowEvent(const void* sdlEvent) {
  if (!state_->playing) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  const AppState& app = Engine::get().app();
  switch (e.type) {
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger event below has it
      Vec2 at{float(e.button.x), float(e.button.y)};
      if (SDL_Window* w = SDL_GetWindowFromID(e.button.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // Scales window units to screen pixels: in a window 800 wide with a screen of 1600, x 400
        // becomes 800. A zero window size skips the division.
        if (ww > 0 && wh > 0) at = {at.x * float(app.screenWidth) / float(ww), at.y * float(app.screenHeight) / float(wh)};
      }
      return pointerReleased(at);
    }
    case SDL_FINGERUP:
      // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1920 wide is
      // 960.
      return pointerReleased({e.tfinger.x * float(app.screenWidth), e.tfinger.y * float(app.screenHeight)});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

std::optional<HouseAdNetwork::Video> HouseAdNetwork::video() const {
  if (!state_->playing) return std::nullopt;
  // Held at zero because the end time can pass before the next update() finishes the video.
  return Video{state_->playing->what, std::max(0.0, state_->playing->endsAt - State::now())};
}

// Runs the end callback before returning, with the video counted as unwatched; does nothing when
// none is playing.
void HouseAdNetwork::closeVideo() { state_->finishVideo(false); }

std::vector<HouseAdNetwork::Strip> HouseAdNetwork::visibleBanners() const {
  const AppState& app = Engine::get().app();
  // Banner sizes are in density-independent pixels; a phone in landscape is about 360 of them tall.
  float dp = std::max(1.0f, float(app.screenHeight) / 360.0f);
  std::vector<Strip> out;
  for (const State::BannerInfo& b : state_->banners) {
    // The expiry test must come first, since the flag lives inside the banner object.
    if (b.handle.expired() || !*b.visible) continue;
    Strip s;
    s.unit = b.unit;
    // On a screen 1080 high dp is 3, so a smart banner of 50 becomes 150 high and a medium
    // rectangle 900 by 750.
    s.height = float(b.size.height) * dp;
    s.width = b.size.fullWidth ? float(app.screenWidth) : float(b.size.width) * dp;
    bool left = b.position == AdPosition::TopLeft || b.position == AdPosition::BottomLeft;
    bool right = b.position == AdPosition::TopRight || b.position == AdPosition::BottomRight;
    bool bottom = b.position == AdPosition::Bottom || b.position == AdPosition::BottomLeft ||
                  b.position == AdPosition::BottomRight;
    // On a screen 1920 wide, a strip 900 wide starts at 0 on the left, 1020 on the right and 510
    // when centred.
    s.x = left ? 0 : right ? float(app.screenWidth) - s.width : (float(app.screenWidth) - s.width) / 2;
    s.y = b.position == AdPosition::Center ? (float(app.screenHeight) - s.height) / 2
          : bottom                         ? float(app.screenHeight) - s.height
                                           : 0;
    out.push_back(s);
  }
  return out;
}

}  // namespace tw::ads
