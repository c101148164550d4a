// NavMeshBaker: builds the level's nav-mesh surfaces when the scene starts, in list order, so creatures
// walk on a mesh made from the level as it was loaded.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/nav/NavMeshSurface.h"

namespace tw {

class NavMeshBaker : public Behaviour {
  TW_CLASS(NavMeshBaker, Behaviour)
 public:
  std::vector<Ref<NavMeshSurface>> navMeshSurf;  // = empty; the surfaces to build at start

  void onStart() override;
};

}  // namespace tw
