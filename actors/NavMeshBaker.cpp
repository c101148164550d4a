/*
 * Builds the listed surfaces once at start; an empty entry is reported by index, such as
 * navMeshSurf[2], and the rest are still built.
 */
#include "actors/NavMeshBaker.h"

#include <string>

namespace tw {

TW_BIND(NavMeshBaker) { b.field("navMeshSurf", &NavMeshBaker::navMeshSurf); }

void NavMeshBaker::onStart() {
  for (size_t i = 0; i < navMeshSurf.size(); ++i) {
    if (NavMeshSurface* surface = navMeshSurf[i].get()) surface->BuildNavMesh();
    else reportMissing(("navMeshSurf[" + std::to_string(i) + "]").c_str());
  }
}

}  // namespace tw
