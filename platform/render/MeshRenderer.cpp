#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Meshes.h"

namespace tw {

TW_BIND(MeshRenderer) {
  b.field("mesh", &MeshRenderer::mesh);
  b.field("castShadows", &MeshRenderer::castShadows);
  b.field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::onCreated() {
  if (render::builtInMesh(mesh)) return;
  Engine::get().reportOnce("MeshRenderer.mesh:" + object().path() + ":" + mesh,
                           object().path() + ": MeshRenderer.mesh \"" + mesh +
                               "\" is not a built-in mesh (box, sphere, cylinder, capsule, cone, plane, quad); "
                               "nothing is drawn");
}

}  // namespace tw
