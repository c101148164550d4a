// WebQuality: the quality a browser run starts at. A page cannot count a phone's cores (browsers report one, or
// a made-up number), so the first guess comes from the renderer's name and is then checked by timing the
// first frames: FrameTimeProbe moves the level one step when they are plainly too slow or have room to spare.
#pragma once
#include <string_view>
#include <vector>

namespace tw {
struct AppState;
}

namespace tw::render {

// The first-run level for a page on `glRenderer` (the unmasked WebGL renderer): 0 on a software renderer, 1 on
// a GPU (a phone's GPU at the device pixel ratio is kept from the full preset until the probe sees room).
int webStartingQuality(std::string_view glRenderer);

class FrameTimeProbe {
 public:
  static constexpr int kSkipFrames = 30;      // loading and shader compiles, not counted
  static constexpr int kCountFrames = 60;     // frames whose median decides
  static constexpr double kTooSlow = 1.0 / 24;  // median above this [s]: one level down
  static constexpr double kRoomy = 1.0 / 90;    // median below this [s]: one level up

  // Probes only when `active` (a first run, no stored choice).
  explicit FrameTimeProbe(bool active) : active_(active) {}
  // Counts one frame of `seconds`; once enough are counted, moves app.qualityLevel at most one step, once.
  void frame(double seconds, AppState& app);
  bool done() const { return !active_; }

 private:
  bool active_;
  int seen_ = 0;
  std::vector<double> times_;
};

}  // namespace tw::render
