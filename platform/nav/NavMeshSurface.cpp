#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSystem.h"

namespace tw {

TW_BIND(NavMeshSurface) {
  b.field("collectObjects", &NavMeshSurface::collectObjects);
  b.field("agentRadius", &NavMeshSurface::agentRadius);
  b.field("agentHeight", &NavMeshSurface::agentHeight);
  b.field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
  b.field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
  b.field("voxelSize", &NavMeshSurface::voxelSize);
  b.field("minRegionArea", &NavMeshSurface::minRegionArea);
  b.method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
  b.method("RemoveData", &NavMeshSurface::RemoveData);
}

NavBuildSettings NavMeshSurface::settings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.voxelSize = voxelSize;
  s.minRegionArea = minRegionArea;
  return s;
}

void NavMeshSurface::collectGeometry(NavTriangles& out) const {
  std::vector<Component*> pieces;
  if (collectObjects == NavCollect::All) {
    pieces = Engine::get().findComponentsOfClass(NavGeometry::staticClass(), false);
  } else {
    std::vector<const SceneObject*> todo{&object()};
    while (!todo.empty()) {
      const SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->activeInHierarchy()) continue;
      for (NavGeometry* g : o->getComponents<NavGeometry>()) pieces.push_back(g);
      for (SceneObject* c : o->children()) todo.push_back(c);
    }
  }
  for (Component* c : pieces)
    if (c->enabled()) static_cast<NavGeometry*>(c)->collect(out);
}

bool NavMeshSurface::build() {
  NavTriangles input;
  collectGeometry(input);
  std::string error;
  std::unique_ptr<NavMesh> built = NavMesh::build(input, settings(), error);
  if (!built) {
    log::error("NavMeshSurface on " + object().path() + ": no nav-mesh built: " + error);
    return false;
  }
  log::info("NavMeshSurface on " + object().path() + ": built " + std::to_string(built->polygonCount()) +
            " polygons from " + std::to_string(input.triangleCount()) + " triangles");
  mesh_ = std::move(built);
  return true;
}

void NavMeshSurface::BuildNavMesh() { build(); }

void NavMeshSurface::RemoveData() { mesh_.reset(); }

void NavMeshSurface::onEnabled() { Engine::get().system<NavSystem>().add(this); }

void NavMeshSurface::onDisabled() {
  // Agents on it let go; they take a surface again when one is there.
  if (mesh_) mesh_->dropCrowd();
  Engine::get().system<NavSystem>().remove(this);
}

}  // namespace tw
