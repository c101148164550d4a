#include "flow/GraphicsLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace tw {

TW_BIND(GraphicsLevel) {
  b.field("_graphicsLevel", &GraphicsLevel::_graphicsLevel);
  b.state("button", &GraphicsLevel::button);
  b.state("defButtonColor", &GraphicsLevel::defButtonColor);
  b.method("OnClick", &GraphicsLevel::OnClick);
}

namespace {
// The enum field is filled from scene data and could hold another number, such as 3; such a button
// neither changes the quality nor turns grey.
bool known(graphicsLevel level) {
  return level == graphicsLevel::Low || level == graphicsLevel::Medium || level == graphicsLevel::High;
}
}  // namespace

void GraphicsLevel::onCreated() {
  button = object().getComponent<Button>();
  // Saved before onFrame first paints over it; read later, it could already be the grey.
  if (Image* image = object().getComponent<Image>()) defButtonColor = image->color;
  else Engine::get().reportOnce("graphics-image:" + object().path(),
                                "Scene data: " + object().path() + " GraphicsLevel has no Image on its object to colour");
}

void GraphicsLevel::onFrame() {
  Image* image = object().getComponent<Image>();
  if (!image) return;
  image->color = defButtonColor;
  if (current()) image->color = kCurrentColor;
}

bool GraphicsLevel::current() const {
  return known(_graphicsLevel) && Engine::get().app().qualityLevel == int(_graphicsLevel);
}

void GraphicsLevel::OnClick() {
  if (known(_graphicsLevel)) Engine::get().app().qualityLevel = int(_graphicsLevel);
}

}  // namespace tw
