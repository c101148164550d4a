#include "platform/render/Light.h"

namespace tw {

TW_BIND(Light) {
  b.field("type", &Light::type);
  // Scene data names it "lightType": a component's "type" key is its class.
  b.field("lightType", &Light::type);
  b.field("color", &Light::color);
  b.field("intensity", &Light::intensity);
  b.field("range", &Light::range);
  b.field("spotAngle", &Light::spotAngle);
  b.field("shadows", &Light::shadows);
}

}  // namespace tw
