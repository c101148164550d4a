/*
 * Copies a scene's lighting values into the shared environment at the moment the component is
 * enabled. Later changes to the component's fields do not reach the environment until it is
 * enabled again, and the last one enabled wins.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderSystem.h"

namespace tw {

TW_BIND(RenderSettings) {
  b.field("ambientColor", &RenderSettings::ambientColor);
  b.field("skybox", &RenderSettings::skybox);
  b.field("fog", &RenderSettings::fog);
  b.field("fogColor", &RenderSettings::fogColor);
  b.field("fogMode", &RenderSettings::fogMode);
  b.field("fogDensity", &RenderSettings::fogDensity);
  b.field("fogStartDistance", &RenderSettings::fogStartDistance);
  b.field("fogEndDistance", &RenderSettings::fogEndDistance);
}

void RenderSettings::onEnabled() {
  render::Environment& e = render::environment();
  e.ambientColor = ambientColor;
  // Shares the material rather than cloning it, so changes to it show in both places.
  e.skybox = skybox;
  e.fog = fog;
  e.fogColor = fogColor;
  e.fogMode = fogMode;
  e.fogDensity = fogDensity;
  e.fogStartDistance = fogStartDistance;
  e.fogEndDistance = fogEndDistance;
}

}  // namespace tw
