#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace tw {

TW_BIND(Canvas) {
  b.field("referenceResolution", &Canvas::referenceResolution);
  b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
  const AppState& app = Engine::get().app();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blend the two ratios in log space, so width and height count alike.
  float w = std::log2(float(app.screenWidth) / referenceResolution.x);
  float h = std::log2(float(app.screenHeight) / referenceResolution.y);
  return std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
}

void Canvas::onEnabled() { Engine::get().system<UiSystem>().addCanvas(this); }

void Canvas::onDisabled() {
  if (auto* ui = Engine::get().findSystem<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace tw
