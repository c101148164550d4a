#include "story/ProgressTracker.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(ProgressTracker) {
  b.field("total", &ProgressTracker::total);
  b.field("obtain", &ProgressTracker::obtain);
  b.field("percentage", &ProgressTracker::percentage);
  b.field("filler", &ProgressTracker::filler);
  b.field("percentageTxt", &ProgressTracker::percentageTxt);
  b.field("OnProgressCompleteEvent", &ProgressTracker::OnProgressCompleteEvent);
  b.state("once", &ProgressTracker::once);
}

std::string ProgressTracker::format(double percent) {
  char out[32];
  // Seven significant digits hide float noise and drop trailing zeros: 2 of 3 gives 66.66667, 1 of
  // 2 gives 50.
  std::snprintf(out, sizeof out, "%.7g", percent);
  return out;
}

void ProgressTracker::onStart() { showProgress(); }

void ProgressTracker::onFrame() {
  showProgress();
  // A route without a total can never be complete.
  if (total > 0 && percentage >= 1 && !once) {
    OnProgressCompleteEvent.invoke();
    once = true;
  }
}

void ProgressTracker::showProgress() {
  obtain = float(Engine::get().store().getInt(keys::TriggerCounter));
  if (total > 0) {
    // Not capped: a count of 5 with a total of 4 gives 1.25, which still counts as complete, and
    // the label reads 125.
    percentage = obtain / total;
  } else {
    Engine::get().reportOnce("tracker-total:" + object().path(),
                             "Scene data: " + object().path() + " ProgressTracker.total is " + format(total) +
                                 "; it must be above 0, so progress shows 0 and never completes");
    percentage = 0;
  }
  if (Image* bar = need(filler, "filler")) bar->setFillAmount(percentage);
  if (Text* label = need(percentageTxt, "percentageTxt")) label->text = format(double(percentage) * 100);
}

}  // namespace tw
