#include "platform/render/QualityAdapter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace tw::render {
namespace {
constexpr const char* kChosenKey = "QualityChosenByPlayer";
}

QualityAdapter::QualityAdapter() { playerChose_ = Engine::get().store().getInt(kChosenKey) != 0; }

void QualityAdapter::sceneWillUnload() {
  settled_ = false;
  framesInScene_ = 0;
  frames_.clear();
}

void QualityAdapter::endFrame() {
  Engine& engine = Engine::get();
  AppState& app = engine.app();
  if (app.headless || playerChose_) return;
  if (level_ >= 0 && app.qualityLevel != level_) {
    playerChose_ = true;
    engine.store().setInt(kChosenKey, 1);
    return;
  }
  probe_.frame(engine.clock().realDeltaTime(), app);
  level_ = app.qualityLevel;
  if (settled_ || ++framesInScene_ <= kSettleFrames) return;
  frames_.push_back(engine.clock().realDeltaTime());
  if (int(frames_.size()) == kJudgedFrames) judge();
}

void QualityAdapter::judge() {
  std::nth_element(frames_.begin(), frames_.begin() + kJudgedFrames / 2, frames_.end());
  const double median = frames_[kJudgedFrames / 2];
  frames_.clear();
  AppState& app = Engine::get().app();
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.1f", median * 1000);
  const std::string judged = std::string("Quality: median frame ") + ms + " ms over " + std::to_string(kJudgedFrames) +
                             " frames at level " + std::to_string(app.qualityLevel);
  if (median <= kFrameBudget || app.qualityLevel <= 0) {
    settled_ = true;
    log::info(judged + "; it holds");
    return;
  }
  level_ = app.qualityLevel = std::min(app.qualityLevel, 2) - 1;
  framesInScene_ = kSettleFrames - kSettleAfterStep;
  log::info(judged + "; stepping down to level " + std::to_string(app.qualityLevel));
}

}  // namespace tw::render
