// NavPolygons: the walkable polygons Recast makes from a level and their detail triangles, as plain arrays, which
// is what a baked nav file holds and what Detour's tile is made from. `fault` checks every count, index and
// coordinate Detour would trust, so polygons read from a file that was damaged or made by hand cannot send it
// out of its arrays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

struct NavPolygons {
  static constexpr uint16_t kNone = 0xffff;  // an unused vertex slot, or an edge with no neighbour
  float bmin[3] = {}, bmax[3] = {};          // world box of the voxel grid [Units: wu]
  float cs = 0, ch = 0;                      // voxel width and height [Units: wu]
  int nvp = 0;                               // vertex slots per polygon
  std::vector<uint16_t> verts;               // x, y, z per vertex, in voxels from bmin
  std::vector<uint16_t> polys;               // per polygon: nvp vertex indices, then nvp neighbour entries
  std::vector<uint16_t> flags;               // one per polygon
  std::vector<uint8_t> areas;                // one per polygon
  std::vector<uint32_t> detailMeshes;        // per polygon: first detail vertex, vertex count, first triangle, count
  std::vector<float> detailVerts;            // x, y, z per detail vertex, world [Units: wu]
  std::vector<uint8_t> detailTris;           // per detail triangle: three vertex indices local to its mesh, flags

  size_t vertexCount() const { return verts.size() / 3; }
  size_t polygonCount() const { return flags.size(); }
  // The vertex slots polygon `i` uses (those before its first kNone).
  int polygonSides(size_t i) const;
  // "" when Detour can take these polygons as they are, else a sentence naming the first fault.
  std::string fault() const;
};

}  // namespace tw
