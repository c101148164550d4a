// MeshRenderer: draws a mesh at its object's placement with its material: a built-in shape, a whole model or
// one node of a model (MeshTable.h names them). Models whose parts move are assembled from children, each
// with its own mesh renderer and placement (Model.h builds them).
#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace tw {

class MeshRenderer : public Renderer {
  TW_CLASS(MeshRenderer, Renderer)
 public:
  // "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad", "NAME.glb" or "NAME.glb/NODE"; default "box"
  std::string mesh = "box";
  bool castShadows = true;      // darkens what lies behind it from the main light; default true
  bool receiveShadows = true;   // default true

  void onCreated() override;    // reports an unknown mesh name once

  // The MeshTable number of `mesh`, or -1 when it names nothing (looked up again only when `mesh` changes).
  int meshId() const;

 private:
  mutable std::string resolvedName_;
  mutable int resolvedId_ = -1;
  mutable bool resolved_ = false;
};

}  // namespace tw
