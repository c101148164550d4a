/*
 * Works out how many pixels a layout unit covers, and enters or removes the canvas in UiSystem's
 * list as it is enabled or disabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace tw {

TW_BIND(Canvas) {
  b.field("referenceResolution", &Canvas::referenceResolution);
  b.field("screenMatchMode", &Canvas::screenMatchMode);
  b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
  const AppState& app = Engine::get().app();
  // A zero side would divide by zero below, so such a canvas is drawn unscaled.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float wide = float(app.screenWidth) / referenceResolution.x, high = float(app.screenHeight) / referenceResolution.y;
  if (screenMatchMode == Expand) return std::min(wide, high);
  if (screenMatchMode == Shrink) return std::max(wide, high);
  // Blend the two ratios in log space, so width and height count alike.
  float w = std::log2(wide), h = std::log2(high);
  // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, giving a scale of about
  // 1.41.
  return std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
}

void Canvas::onEnabled() { Engine::get().system<UiSystem>().addCanvas(this); }

void Canvas::onDisabled() {
  if (auto* ui = Engine::get().findSystem<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace tw
