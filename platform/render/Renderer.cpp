/*
 * Reading a renderer's material falls back to one shared default, while asking for a changeable
 * one swaps a named material for a private copy the first time.
 */
#include "platform/render/Renderer.h"

namespace tw {

TW_BIND(Renderer) { b.field("material", &Renderer::material); }

Material& Renderer::ownMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
    ownsMaterial_ = true;
  } else if (!ownsMaterial_ && !material->assetName.empty()) {
    auto copy = std::make_shared<Material>(*material);
    copy->assetName.clear();
    material = std::move(copy);
    ownsMaterial_ = true;
  }
  return *material;
}

const Material& Renderer::drawMaterial() const {
  static const Material kDefault;
  return material ? *material : kDefault;
}

}  // namespace tw
