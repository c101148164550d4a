// MeshRenderer: draws one of the built-in meshes (see Meshes.h) at its object's placement with its material.
// Models are assembled from children, each with its own mesh renderer and placement.
#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace tw {

class MeshRenderer : public Renderer {
  TW_CLASS(MeshRenderer, Renderer)
 public:
  std::string mesh = "box";     // "box", "sphere", "cylinder", "capsule", "cone", "plane" or "quad"; default "box"
  bool castShadows = true;      // darkens what lies behind it from the main light; default true
  bool receiveShadows = true;   // default true

  void onCreated() override;    // reports an unknown mesh name once
};

}  // namespace tw
