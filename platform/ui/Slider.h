// Slider: a value between minValue and maxValue that the player drags.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tw {

class Slider : public Behaviour {
  TW_CLASS(Slider, Behaviour)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  EventList onValueChanged;  // runs after each change of value

  float value() const { return value_; }
  void setValue(float v);    // clamped to the range (rounded with wholeNumbers)
  float normalizedValue() const;

 private:
  float value_ = 0;
};

}  // namespace tw
