#include "platform/render/WebQuality.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Quality.h"

namespace tw::render {

int webStartingQuality(std::string_view glRenderer) { return softwareRenderer(glRenderer) ? 0 : 1; }

void FrameTimeProbe::frame(double seconds, AppState& app) {
  if (!active_ || ++seen_ <= kSkipFrames) return;
  times_.push_back(seconds);
  if (int(times_.size()) < kCountFrames) return;
  active_ = false;
  std::nth_element(times_.begin(), times_.begin() + kCountFrames / 2, times_.end());
  const double median = times_[kCountFrames / 2];
  const int before = app.qualityLevel;
  if (median > kTooSlow) app.qualityLevel = std::max(0, before - 1);
  if (median < kRoomy) app.qualityLevel = std::min(2, before + 1);
  log::info("Quality: first frames take " + std::to_string(int(median * 1000 + 0.5)) + " ms; level " +
            std::to_string(before) + (app.qualityLevel == before ? " kept" : " becomes " + std::to_string(app.qualityLevel)));
  times_ = {};
}

}  // namespace tw::render
