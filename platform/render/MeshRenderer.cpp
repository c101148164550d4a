/*
 * Binds the renderer's fields and resolves its mesh name to a number, reporting an unknown name at
 * creation instead of at each draw.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshTable.h"

namespace tw {

TW_BIND(MeshRenderer) {
  b.field("mesh", &MeshRenderer::mesh);
  b.field("castShadows", &MeshRenderer::castShadows);
  b.field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::onCreated() {
  std::string why;
  if (render::findMesh(mesh, &why) >= 0) return;
  Engine::get().reportOnce("MeshRenderer.mesh:" + object().path() + ":" + mesh,
                           object().path() + ": MeshRenderer.mesh \"" + mesh + "\": " + why + "; nothing is drawn");
}

int MeshRenderer::meshId() const {
  // A failed lookup is kept too, so an unknown name costs one search, not one per call.
  if (!resolved_ || resolvedName_ != mesh) {
    resolvedName_ = mesh;
    resolvedId_ = render::findMesh(mesh);
    resolved_ = true;
  }
  return resolvedId_;
}

}  // namespace tw
