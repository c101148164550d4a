#include "platform/nav/NavPolygons.h"

#include <cmath>

#include <DetourNavMesh.h>

#include "platform/nav/NavMesh.h"

namespace tw {
namespace {

// Far past what any level holds, and small enough that Detour's sizes, counted in int, cannot overflow.
constexpr size_t kMostPolygons = 1 << 16;
constexpr size_t kMostDetailVerts = 1 << 20;
constexpr size_t kMostDetailTris = 1 << 20;
// Detour keeps the detail vertices beyond a polygon's own in a 16-bit count per tile.
constexpr size_t kMostExtraDetailVerts = 0xffff;

std::string at(const char* what, size_t i) { return std::string(what) + " " + std::to_string(i) + ": "; }

// Grid box, voxel size and array lengths.
std::string shapeFault(const NavPolygons& p) {
  if (p.nvp < 3 || p.nvp > DT_VERTS_PER_POLYGON)
    return "polygons have " + std::to_string(p.nvp) + " vertex slots, not 3 to " + std::to_string(DT_VERTS_PER_POLYGON);
  if (!(p.cs >= 0.01f && p.cs <= 100) || !(p.ch >= 0.005f && p.ch <= 100)) return "the voxel size is out of range";
  for (int k = 0; k < 3; ++k) {
    if (!(std::fabs(p.bmin[k]) <= kNavReach) || !(std::fabs(p.bmax[k]) <= kNavReach) || p.bmin[k] > p.bmax[k])
      return "the bounding box is out of range";
    if (!((p.bmax[k] - p.bmin[k]) / (k == 1 ? p.ch : p.cs) < 0xffff)) return "the bounding box spans too many voxels";
  }
  const size_t n = p.polygonCount();
  if (n == 0 || n > kMostPolygons) return "the polygon count " + std::to_string(n) + " is out of range";
  if (p.verts.empty() || p.verts.size() % 3 || p.vertexCount() >= 0xffff) return "the vertex count is out of range";
  if (p.polys.size() != n * size_t(p.nvp) * 2 || p.areas.size() != n || p.detailMeshes.size() != n * 4)
    return "the polygon arrays do not match the polygon count";
  if (p.detailVerts.size() % 3 || p.detailVerts.size() / 3 > kMostDetailVerts || p.detailTris.size() % 4 ||
      p.detailTris.size() / 4 > kMostDetailTris)
    return "the detail arrays are out of range";
  return {};
}

// Every vertex inside the grid box.
std::string vertexFault(const NavPolygons& p) {
  const float cell[3] = {p.cs, p.ch, p.cs};
  for (size_t i = 0; i < p.verts.size(); ++i)
    if (float(p.verts[i]) * cell[i % 3] > p.bmax[i % 3] - p.bmin[i % 3] + cell[i % 3])
      return at("vertex", i / 3) + "it lies outside the bounding box";
  for (size_t i = 0; i < p.detailVerts.size(); ++i) {
    const float v = p.detailVerts[i], margin = cell[i % 3];
    if (!(v >= p.bmin[i % 3] - margin && v <= p.bmax[i % 3] + margin))
      return at("detail vertex", i / 3) + "it lies outside the bounding box";
  }
  return {};
}

// Each polygon: 3 or more distinct vertices that exist, then neighbours that exist or mark a border.
std::string polygonFault(const NavPolygons& p, size_t i) {
  const uint16_t* poly = &p.polys[i * size_t(p.nvp) * 2];
  const int sides = p.polygonSides(i);
  if (sides < 3) return at("polygon", i) + "it has fewer than 3 vertices";
  for (int j = 0; j < p.nvp; ++j) {
    if (j >= sides) {
      if (poly[j] != NavPolygons::kNone) return at("polygon", i) + "a vertex follows its last";
      continue;
    }
    if (poly[j] >= p.vertexCount()) return at("polygon", i) + "it names vertex " + std::to_string(poly[j]);
    if (poly[j] == poly[(j + 1) % sides]) return at("polygon", i) + "it has an edge of no length";
    const uint16_t next = poly[p.nvp + j];
    const bool border = next & 0x8000;  // a tile border: the low bits say which side, 0xf none
    if ((border && (next & 0xf) > 3 && (next & 0xf) != 0xf) || (!border && next >= p.polygonCount()))
      return at("polygon", i) + "it names neighbour " + std::to_string(next);
  }
  if (p.areas[i] >= DT_MAX_AREAS) return at("polygon", i) + "its area " + std::to_string(p.areas[i]) + " is out of range";
  return {};
}

// Each polygon's detail mesh: its own vertices first, then at most 255 more, and triangles over them.
std::string detailFault(const NavPolygons& p, size_t i, size_t& extraVerts) {
  const uint32_t* m = &p.detailMeshes[i * 4];
  const uint64_t firstVert = m[0], verts = m[1], firstTri = m[2], tris = m[3];
  const int sides = p.polygonSides(i);
  if (verts < uint64_t(sides) || verts - uint64_t(sides) > 0xff || firstVert + verts > p.detailVerts.size() / 3)
    return at("detail mesh", i) + "its vertices are out of range";
  if (tris == 0 || tris > 0xff || firstTri + tris > p.detailTris.size() / 4)
    return at("detail mesh", i) + "its triangles are out of range";
  for (uint64_t t = firstTri; t < firstTri + tris; ++t)
    for (int k = 0; k < 3; ++k)
      if (p.detailTris[size_t(t) * 4 + size_t(k)] >= verts) return at("detail mesh", i) + "a triangle names a vertex it lacks";
  extraVerts += size_t(verts) - size_t(sides);
  return {};
}

}  // namespace

int NavPolygons::polygonSides(size_t i) const {
  const uint16_t* poly = &polys[i * size_t(nvp) * 2];
  int sides = 0;
  while (sides < nvp && poly[sides] != kNone) ++sides;
  return sides;
}

std::string NavPolygons::fault() const {
  if (std::string f = shapeFault(*this); !f.empty()) return f;
  if (std::string f = vertexFault(*this); !f.empty()) return f;
  size_t extraVerts = 0;
  for (size_t i = 0; i < polygonCount(); ++i) {
    if (std::string f = polygonFault(*this, i); !f.empty()) return f;
    if (std::string f = detailFault(*this, i, extraVerts); !f.empty()) return f;
  }
  if (extraVerts > kMostExtraDetailVerts) return "the detail meshes hold too many vertices";
  return {};
}

}  // namespace tw
