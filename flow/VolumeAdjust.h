// The music-volume slider: every frame the background music's volume is the slider's value.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Slider.h"

namespace tw {

class VolumeAdjust : public Behaviour {
  TW_CLASS(VolumeAdjust, Behaviour)
 public:
  void onStart() override;
  void onFrame() override;

 private:
  Ref<Slider> mySlider;  // the slider on this object
};

}  // namespace tw
