// The route-progress display: the stored "TriggerCounter" over `total`, as a fill bar and a number (50, 33.33333,
// 100), every frame; OnProgressCompleteEvent runs once when the count reaches the total.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

class ProgressTracker : public Behaviour {
  TW_CLASS(ProgressTracker, Behaviour)
 public:
  float total = 0;       // = 0; the count that completes the route; must be above 0
  float obtain = 0;      // the counter as last read
  float percentage = 0;  // obtain / total; 1 is complete
  Ref<Image> filler;     // the bar; its fill amount is the percentage
  Ref<Text> percentageTxt;  // the number, without a percent sign
  EventList OnProgressCompleteEvent;  // = empty; runs once, on the first frame the percentage is 1 or more

  // The number as shown: `percent` in general format, up to 7 significant digits.
  static std::string format(double percent);

  void onStart() override;
  void onFrame() override;

 private:
  void showProgress();
  bool once = false;  // the completion list has run
};

}  // namespace tw
