// A nav-mesh built with Recast from a soup of world-space triangles, with its Detour path query and the
// DetourCrowd that moves agents over it. NavMeshSurface owns one; the bench uses it bare.
//
// What becomes walkable: the upward faces of the input no steeper than `agentMaxSlope`, with `agentHeight`
// of free room above them, shrunk by `agentRadius` from every edge and wall. Everything else that rises more
// than `agentMaxClimb` above the floor next to it is an obstacle. Triangles marked not walkable still block
// (they fill the voxels they cover) but are never walked on; keep-out columns remove the floor inside them
// (floor under a flat unwalkable plate would otherwise win), and agents keep `agentRadius` away from them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

#include "platform/core/Math.h"
#include "platform/nav/NavPolygons.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace tw {

// A column no agent may stand in: a convex outline on the x-z plane between two heights.
struct NavKeepOut {
  std::vector<float> outline;  // x, y, z per corner of a convex outline (y is not used)
  float bottom = 0, top = 0;   // wu
};

// A six-sided block (a box under any placement) that is solid all through, not just a shell.
struct NavSolid {
  Vec3 corners[8];  // world; index bits: 1 the +x side, 2 the +y side, 4 the +z side of the block's own frame
  bool walkable = true;
};

// World-space triangles to build from, each walkable or not, the solid blocks, and the columns kept free
// of floor. Triangles are surfaces: Recast sees the inside of a closed triangle mesh as open room.
struct NavTriangles {
  std::vector<float> vertices;        // x, y, z per vertex
  std::vector<int> indices;           // three per triangle
  std::vector<unsigned char> walkable;  // one per triangle: 1 may be walked on, 0 blocks only
  std::vector<NavSolid> solids;
  std::vector<NavKeepOut> keepOut;

  size_t vertexCount() const { return vertices.size() / 3; }
  size_t triangleCount() const { return walkable.size(); }
  int addVertex(Vec3 p);
  void addTriangle(int a, int b, int c, bool canWalk);
  // A solid block from its corners, indexed by bits: 1 the +x side, 2 the +y side, 4 the +z side. Its
  // faces go in as triangles (so thin walls are caught) and its inside is filled, so no floor is found
  // within it however big it is.
  void addBlock(const Vec3 corners[8], bool canWalk);
  // Keeps floor out of the column over the convex outline of `points`, from their lowest to their highest.
  void addKeepOut(const std::vector<Vec3>& points);
};

// How far from the world origin, on any axis, nav-mesh geometry may lie; a piece reaching farther, or placed at a
// number that is not finite, is left out with a message, so one stray object cannot sink the whole build. [Units: wu]
constexpr float kNavReach = 10000;
// "" when all `count` points are finite and within kNavReach, else a sentence naming the first that is not.
std::string navReachFault(const Vec3* points, size_t count);

// Build settings. Lengths in world units (wu), angles in degrees.
struct NavBuildSettings {
  float agentRadius = 0.5f;    // clearance from walls and edges [Limit: >= 0] [Units: wu]
  float agentHeight = 2.0f;    // free room needed above the floor [Limit: > 0] [Units: wu]
  float agentMaxClimb = 0.4f;  // highest step an agent walks up [Limit: >= 0] [Units: wu]
  float agentMaxSlope = 45;    // steepest floor that counts as walkable [Limit: 0..89] [Units: degrees]
  float voxelSize = 0.2f;      // horizontal voxel size; smaller is finer and slower [Limit: > 0] [Units: wu]
  float minRegionArea = 2;     // walkable islands smaller than this are dropped [Units: wu²]
};

class NavMesh {
 public:
  // Flag every built polygon carries. Detour's default filter rejects polygons whose flags are 0.
  static constexpr uint16_t kWalkFlag = 1;

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from `input`; null with a sentence in `error` when nothing walkable comes out or Recast fails.
  // The same as buildPolygons then fromPolygons.
  static std::unique_ptr<NavMesh> build(const NavTriangles& input, const NavBuildSettings& settings, std::string& error);
  // Recast's part of a build, the slow one: the walkable polygons of `input`. False with a sentence in `error`.
  static bool buildPolygons(const NavTriangles& input, const NavBuildSettings& settings, NavPolygons& out,
                            std::string& error);
  // Detour's part: the mesh over `polygons` (built now or read from a baked file), after checking them;
  // null with a sentence in `error` when they do not hold together.
  static std::unique_ptr<NavMesh> fromPolygons(const NavPolygons& polygons, const NavBuildSettings& settings,
                                               std::string& error);

  dtNavMesh& detour() { return *mesh_; }
  dtNavMeshQuery& query() { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }
  int polygonCount() const;
  const NavBuildSettings& settings() const { return settings_; }

  // The point of the mesh nearest to `p` within the box `halfExtents` about it; 0 when there is none.
  dtPolyRef nearest(Vec3 p, Vec3 halfExtents, Vec3* onMesh = nullptr) const;
  // Length of the shortest walk from `from` to `to` over the mesh; negative when there is none.
  float pathLength(Vec3 from, Vec3 to, Vec3 halfExtents) const;

  // The crowd, made for at least `agents` agents. Growing it makes a new crowd (and a new serial):
  // agents that were in the old one must join again.
  dtCrowd& crowd(int agents);
  dtCrowd* crowdIfAny() { return crowd_; }
  // Changes whenever the crowd is made anew; agents keep it to know their index is still theirs.
  uint64_t crowdSerial() const { return crowdSerial_; }
  void dropCrowd();

 private:
  NavMesh() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  dtCrowd* crowd_ = nullptr;
  int crowdCapacity_ = 0;
  uint64_t crowdSerial_ = 0;
  NavBuildSettings settings_;
};

// Detour takes points as three floats.
struct NavPoint {
  float v[3];
  explicit NavPoint(Vec3 p) : v{p.x, p.y, p.z} {}
  operator const float*() const { return v; }
};
inline Vec3 toVec3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace tw
