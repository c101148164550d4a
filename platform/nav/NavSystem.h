// The navigation service: the enabled surfaces and agents, and the crowd update that moves the agents.
// The update runs once a frame in the after-frame phase, on the frame's game time (nothing moves while the
// world is frozen): agents join or re-join a crowd and send their path requests, each crowd steps, and
// each agent's object is placed where its crowd agent now stands.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class NavMeshAgent;
class NavMeshSurface;

class NavSystem : public EngineSystem {
 public:
  // = empty: surfaces load baked nav data that fits their geometry. A folder: every surface builds with
  // Recast and writes what it built there as baked nav data (scripts/bake-nav.sh).
  std::string bakeFolder;

  void add(NavMeshSurface* s);
  void remove(NavMeshSurface* s);
  void add(NavMeshAgent* a);
  void remove(NavMeshAgent* a);
  std::vector<NavMeshSurface*> surfaces() const;  // enabled, with or without a mesh

  // The built surface whose mesh passes nearest to `p`, within `halfExtents`; null when none does.
  NavMeshSurface* surfaceNear(Vec3 p, Vec3 halfExtents) const;

  // One update of `dt` game seconds, walked in slices of at most kMaxSlice (at most kMostSlices of them,
  // so a frame of more than half a second walks in longer ones); afterFrame calls it with the frame's
  // game time.
  void step(float dt);
  static constexpr float kMaxSlice = 1.0f / 30;  // seconds
  static constexpr int kMostSlices = 16;
  void afterFrame() override;

 private:
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace tw
