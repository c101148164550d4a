// Slider: a value between minValue and maxValue that the player drags. The optional fill widget is stretched
// from the track's start to the value and the optional handle widget sits at the value (their anchors are set
// after each frame's updates); the track is the handle's parent (else the fill's parent, else the slider).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour {
  TW_CLASS(Slider, Behaviour)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  EventList onValueChanged;  // runs after each change of value
  ObjectRef fillRect;        // = none: no fill
  ObjectRef handleRect;      // = none: no handle
  SliderDirection direction = SliderDirection::LeftToRight;

  float value() const { return value_; }
  void setValue(float v);    // clamped to the range (rounded with wholeNumbers)
  float normalizedValue() const;

  // The object whose rectangle the value runs along.
  SceneObject& track() const;
  // Sets the value from a point on the canvas (canvas units), projected on the track.
  void setValueFromCanvasPoint(Vec2 canvasPoint);
  // Places the fill and the handle for the current value.
  void placeParts();
  void onAfterFrame() override { placeParts(); }
  void onStart() override { placeParts(); }

 private:
  float value_ = 0;
};

}  // namespace tw
