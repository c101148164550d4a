// The offline house-ad networks shipped in the game: every load fills after a short delay, banners show as a
// strip, and interstitials and rewarded videos play a full-screen countdown "video" that the player may close
// early (the close key, or a click or touch on its close box). A rewarded video watched to the end pays; one
// closed early does not. While a video plays it takes every pointer event, so nothing underneath is pressed.
// All waits are real time, so a frozen game clock does not stop an ad. Callbacks are delivered in the engine's
// input phase, never from inside the game's own call.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"
#include "platform/ui/RectTransform.h"

namespace tw::ads {

struct HouseAdSettings {
  double fillSeconds = 1.0;          // = 1.0  real seconds from a load (or a placement's end) to its fill [>= 0]
  double videoSeconds = 5.0;         // = 5.0  real seconds a full-screen house video plays [> 0]
  std::string closeKey = "Escape";   // = "Escape"  the key that closes a video early
  std::string rewardType = "coins";  // = "coins"  what the rewarded ad reports it paid (the game only logs it)
  double rewardAmount = 1;           // = 1
};

class HouseAdNetwork : public AdNetworkSet {
 public:
  explicit HouseAdNetwork(HouseAdSettings settings = {});
  ~HouseAdNetwork() override;
  PrimaryAdNetwork& primary() override;
  SecondaryAdNetwork& secondary() override;
  void update() override;
  void drawGui() override;

  // The full-screen video on screen, if any.
  struct Video {
    std::string what;         // "interstitial", "rewarded", or the secondary placement's name
    double secondsLeft = 0;   // real seconds
  };
  std::optional<Video> video() const;
  // The player's close button: ends the video now, as closed early.
  void closeVideo();
  // The close box on a video, in screen pixels with the origin at the top left.
  Rect closeBox() const;
  // A press or touch released at `screen` (pixels, origin top left): closes the video when on its close box.
  // Returns whether the video took it (every pointer event while one plays).
  bool pointerReleased(Vec2 screen);

  // Banners on screen, in pixels with the origin at the top left.
  struct Strip {
    float x = 0, y = 0, width = 0, height = 0;
    std::string unit;
  };
  std::vector<Strip> visibleBanners() const;

  const HouseAdSettings& settings() const;

  struct State;
  struct Networks;

 private:
  bool handleWindowEvent(const void* sdlEvent);

  std::shared_ptr<State> state_;
  std::unique_ptr<Networks> networks_;
  int windowHandler_ = 0;
};

}  // namespace tw::ads
