// Light: a light source on its object. A directional light shines along its object's forward axis (+z) over the
// whole scene; point and spot lights reach `range` units from the object. The brightest directional light is the
// main light, which casts shadows when the quality level allows; up to four others light each surface.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
  TW_CLASS(Light, Component)
 public:
  LightType type = LightType::Directional;  // default directional; "lightType" in scene data
  Color color{1, 1, 1, 1};                  // default white
  float intensity = 1;                      // multiplies the colour [Limit: >= 0]; default 1
  float range = 10;                         // point and spot: units [Limit: > 0]; default 10
  float spotAngle = 30;                     // spot: full cone angle in degrees [Limit: 1 to 179]; default 30
  bool shadows = true;                      // the main light casts shadows; default true
};

}  // namespace tw
