// Mask: clips the widget's children to the shape of the image on the same object (a round map, say).
#pragma once
#include "platform/core/Component.h"

namespace tw {

class Mask : public Behaviour {
  TW_CLASS(Mask, Behaviour)
 public:
  bool showMaskGraphic = true;  // draw the mask's own image too
};

}  // namespace tw
