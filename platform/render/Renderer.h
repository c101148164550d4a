// Renderer: the drawable part of an object, with its material. Switching the component off hides the object
// (a collected pickup) without touching its children. MeshRenderer and TextMesh are renderers.
#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tw {

class Renderer : public Component {
  TW_CLASS(Renderer, Component)
 public:
  // A named material is shared with every renderer that names it; an inline one belongs to this renderer.
  // Default none: opaque white, lit.
  MaterialRef material;

  // This renderer's own material, copied from the shared one first if it was shared, so a change made through
  // it (a fading colour) shows on this object only.
  Material& ownMaterial();
  // The material to draw with: `material`, or the default white one.
  const Material& drawMaterial() const;

 private:
  bool ownsMaterial_ = false;  // `material` was copied for this renderer (or written inline)
};

}  // namespace tw
