// NavMeshSurface: builds a nav-mesh, at run time and on request, from the static geometry of its scene:
// its NavGeometry pieces, and the solid (non-trigger) BoxColliders and MeshColliders of objects that carry
// neither a Rigidbody nor a NavMeshAgent. Sphere and capsule colliders are not taken; give a round
// obstacle a NavGeometry box. See NavMesh.h for what of it becomes walkable.
// A build first looks for baked nav data made from the same geometry and settings (NavBakeFile.h) and loads
// it; only when there is none, or it is unusable (said in the log), does Recast run.
// Agents walk on every built, enabled surface; an agent takes the one nearest to it when it joins.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

namespace tw {

enum class NavCollect { All, Children };

class NavMeshSurface : public Component {
  TW_CLASS(NavMeshSurface, Component)
 public:
  NavCollect collectObjects = NavCollect::All;  // = All: the whole scene; Children: this object and below
  float agentRadius = 0.5f;    // = 0.5; clearance from walls and edges [Limit: >= 0] [Units: wu]
  float agentHeight = 2.0f;    // = 2; free room above the floor [Limit: > 0] [Units: wu]
  float agentMaxClimb = 0.4f;  // = 0.4; highest step walked up [Limit: >= 0] [Units: wu]
  float agentMaxSlope = 45;    // = 45; steepest walkable floor [Limit: 0..89] [Units: degrees]
  float voxelSize = 0.2f;      // = 0.2; build resolution; halving it takes about four times as long [Units: wu]
  float minRegionArea = 2;     // = 2; smaller walkable islands are dropped [Units: wu²]

  // Collects the geometry and builds. On failure the log names this object and why, and the surface keeps
  // the mesh it had. A new mesh replaces the old at once; agents on the old one join the new one.
  void BuildNavMesh();
  bool build();
  // Drops the built mesh; its agents stand until a mesh is there again.
  void RemoveData();

  NavMesh* mesh() const { return mesh_.get(); }
  NavBuildSettings settings() const;
  // The world-space triangles a build would use now.
  void collectGeometry(NavTriangles& out) const;

  void onEnabled() override;
  void onDisabled() override;

 private:
  // The mesh from the baked file of `key`; null, after saying why in the log, when there is none or it is unusable.
  std::unique_ptr<NavMesh> loadBaked(const NavTriangles& input, uint64_t key) const;
  // The mesh Recast builds from `input`, written as baked data when the nav system has a bake folder.
  std::unique_ptr<NavMesh> buildNow(const NavTriangles& input, uint64_t key) const;
  std::unique_ptr<NavMesh> mesh_;
};

}  // namespace tw
