// Recast's build pipeline, one single-tile mesh: rasterise, filter, regions, contours, polygons, detail, Detour data.
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace tw {
namespace {

constexpr int kQueryNodes = 4096;     // search nodes of the path query; enough for a 200 × 200 level
constexpr int kMaxStraightPath = 256;  // corners walked when measuring a path

// Recast's buffers, freed however the build ends.
struct RecastBuffers {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Recast's free functions accept null, so build() can return at any step with only some of these
  // allocated.
  ~RecastBuffers() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig configFor(const NavBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig c{};
  c.cs = s.voxelSize;
  c.ch = s.voxelSize * 0.5f;
  c.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
  c.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / c.ch)));
  c.walkableClimb = std::max(0, int(std::floor(s.agentMaxClimb / c.ch)));
  c.walkableRadius = std::max(0, int(std::ceil(s.agentRadius / c.cs)));
  c.maxEdgeLen = int(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = std::max(0, int(s.minRegionArea / (c.cs * c.cs)));
  c.mergeRegionArea = std::max(c.minRegionArea, int(20.0f / (c.cs * c.cs)));
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch;
  rcVcopy(c.bmin, bmin);
  rcVcopy(c.bmax, bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Fills the voxel columns inside a solid block: for each column whose centre the block covers, one span from
// where the vertical through the centre enters the block to where it leaves it. The top is floor when the
// face it leaves through is no steeper than the slope limit.
void fillSolid(rcContext& ctx, rcHeightfield& hf, const rcConfig& cfg, const NavSolid& block) {
  // The block is c0 + a·ex + b·ey + c·ez for a, b, c in 0..1; `inv` takes a world offset to (a, b, c).
  const Vec3 c0 = block.corners[0];
  // Corners 1, 2 and 4 each differ from corner 0 in one index bit, so these are the block's three
  // edges under any rotation or scale.
  const Vec3 e[3] = {block.corners[1] - c0, block.corners[2] - c0, block.corners[4] - c0};
  const float det = dot(e[0], cross(e[1], e[2]));
  if (std::fabs(det) < 1e-9f) return;  // flat: its faces are all there is
  // Each inv[k] is perpendicular to the other two edges, so it is also the normal of the two faces
  // that bound coordinate k, pointing the way k grows. Dividing by the signed det keeps this true
  // for a mirrored block.
  const Vec3 inv[3] = {cross(e[1], e[2]) / det, cross(e[2], e[0]) / det, cross(e[0], e[1]) / det};
  float lo[3] = {c0.x, c0.y, c0.z}, hi[3] = {c0.x, c0.y, c0.z};
  for (const Vec3& c : block.corners) {
    const float v[3] = {c.x, c.y, c.z};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  }
  const int x0 = std::max(0, int((lo[0] - cfg.bmin[0]) / cfg.cs)), x1 = std::min(cfg.width - 1, int((hi[0] - cfg.bmin[0]) / cfg.cs));
  const int z0 = std::max(0, int((lo[2] - cfg.bmin[2]) / cfg.cs)), z1 = std::min(cfg.height - 1, int((hi[2] - cfg.bmin[2]) / cfg.cs));
  const float floorCos = std::cos(cfg.walkableSlopeAngle * kDegToRad);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // Height 0, so that t below is a world height.
      const Vec3 base{cfg.bmin[0] + (float(x) + 0.5f) * cfg.cs, 0, cfg.bmin[2] + (float(z) + 0.5f) * cfg.cs};
      float enter = -1e30f, leave = 1e30f;
      Vec3 top;  // outward normal of the face the vertical leaves through
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) {
        const float start = dot(inv[k], base - c0), rate = inv[k].y;  // the coordinate at height t: start + rate·t
        // These two faces run along the vertical, so the coordinate is the same at every height:
        // the column lies between them or misses the block.
        if (std::fabs(rate) < 1e-9f) {
          inside = start >= 0 && start <= 1;
          continue;
        }
        // Heights where the vertical crosses the faces at coordinate 0 and 1. For an upright block
        // from y = 0 to 2, start is 0 and rate 0.5, so t0 = 0 and t1 = 2.
        float t0 = -start / rate, t1 = (1 - start) / rate;
        Vec3 upFace = inv[k];
        // A falling coordinate leaves through its 0 face, whose outward normal is the reverse of
        // inv[k]. Either way upFace points upwards.
        if (t0 > t1) std::swap(t0, t1), upFace = -upFace;
        // The vertical is in the block only while between all three pairs of faces, so the latest
        // entry and the earliest exit bound it.
        enter = std::max(enter, t0);
        if (t1 < leave) leave = t1, top = upFace;
      }
      if (!inside || leave <= enter) continue;
      const float ich = 1.0f / cfg.ch;
      // Clamped while still floats: an open end (±1e30) does not fit an int.
      int smin = int(std::clamp(std::floor((enter - cfg.bmin[1]) * ich), 0.0f, float(RC_SPAN_MAX_HEIGHT - 1)));
      // At least one voxel high, so a thin slab still gives a span. With bmin[1] = 0 and ch =
      // 0.125, heights 0 to 2 become voxels 0 to 16.
      int smax = int(std::clamp(std::ceil((leave - cfg.bmin[1]) * ich), float(smin + 1), float(RC_SPAN_MAX_HEIGHT)));
      const bool floorOnTop = block.walkable && top.normalized().y >= floorCos;
      rcAddSpan(&ctx, hf, x, z, (unsigned short)smin, (unsigned short)smax, floorOnTop ? RC_WALKABLE_AREA : RC_NULL_AREA,
                cfg.walkableClimb);
    }
}

}  // namespace

std::string navReachFault(const Vec3* points, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Vec3 p = points[i];
    // The test below is a negated <= so that NaN, which fails every such comparison, counts as out
    // of reach too.
    for (float v : {p.x, p.y, p.z})
      if (!(std::fabs(v) <= kNavReach))
        return "it reaches (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
               "), beyond " + std::to_string(int(kNavReach)) + " wu from the origin";
  }
  return {};
}

int NavTriangles::addVertex(Vec3 p) {
  vertices.insert(vertices.end(), {p.x, p.y, p.z});
  return int(vertexCount() - 1);
}

void NavTriangles::addTriangle(int a, int b, int c, bool canWalk) {
  indices.insert(indices.end(), {a, b, c});
  walkable.push_back(canWalk ? 1 : 0);
}

// Adds the block in two forms: 12 surface triangles on 24 vertices of its own, and a NavSolid from
// which fillSolid fills the inside.
void NavTriangles::addBlock(const Vec3 corners[8], bool canWalk) {
  // The six faces by corner index (bit 0: +x, bit 1: +y, bit 2: +z); each is wound so its normal points out.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  Vec3 middle;
  for (int i = 0; i < 8; ++i) middle += corners[i] * 0.125f;
  for (const auto& f : kFaces) {
    int q[4] = {f[0], f[1], f[2], f[3]};
    Vec3 faceMiddle = (corners[q[0]] + corners[q[1]] + corners[q[2]] + corners[q[3]]) * 0.25f;
    Vec3 normal = cross(corners[q[1]] - corners[q[0]], corners[q[2]] - corners[q[0]]);
    // Recast reads slope from the triangle's normal, so a top wound the wrong way would not count
    // as floor. Swapping the second and fourth corners reverses the winding. On a cube of side 2
    // about the origin, face {0, 2, 6, 4} lies at x = -1 but has normal (4, 0, 0), so it becomes
    // 0, 4, 6, 2. Testing each face also covers mirroring scales.
    if (dot(normal, faceMiddle - middle) < 0) std::swap(q[1], q[3]);
    int i[4];
    for (int k = 0; k < 4; ++k) i[k] = addVertex(corners[q[k]]);
    addTriangle(i[0], i[1], i[2], canWalk);
    addTriangle(i[0], i[2], i[3], canWalk);
  }
  NavSolid solid;
  std::copy(corners, corners + 8, solid.corners);
  solid.walkable = canWalk;
  solids.push_back(solid);
}

void NavTriangles::addKeepOut(const std::vector<Vec3>& points) {
  if (points.size() < 3) return;
  // Convex outline on x-z by the monotone chain.
  std::vector<Vec2> p;
  for (Vec3 v : points) p.push_back({v.x, v.z});
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Zero when the three points lie on one line. The loops pop at 0 as well, which drops repeated
  // points: an upright box's eight corners fall in pairs and leave an outline of four.
  auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // Walks back along the other side; `lower` keeps the finished first side from being popped. The
  // walk ends on the starting point again, which the resize cuts off.
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  // Seen from above the points form a line, as with an upright wall of no thickness, so there is
  // no area to bar.
  if (hull.size() < 3) return;
  NavKeepOut out;
  // Recast reads only x and z of these points; the height range is passed to it separately.
  for (Vec2 c : hull) out.outline.insert(out.outline.end(), {c.x, 0, c.y});
  out.bottom = out.top = points[0].y;
  for (Vec3 v : points) out.bottom = std::min(out.bottom, v.y), out.top = std::max(out.top, v.y);
  keepOut.push_back(std::move(out));
}

// The crowd and the query point into the mesh, so they go before it.
NavMesh::~NavMesh() {
  dropCrowd();
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

namespace {

// Why `settings` cannot build a mesh from `in`, or empty.
std::string settingsFault(const NavTriangles& in, const NavBuildSettings& settings) {
  if (in.triangleCount() == 0) return "no geometry to build from";
  if (!(settings.voxelSize >= 0.01f && settings.voxelSize <= 100)) return "voxelSize must be from 0.01 to 100";
  if (!(settings.agentHeight > 0)) return "voxelSize and agentHeight must be above 0";
  // Recast turns each of these into a count of voxels: kept where that count fits an int.
  for (float v : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.minRegionArea,
                  settings.agentMaxSlope})
    if (!(std::fabs(v) <= 1000))
      return "agentRadius, agentHeight, agentMaxClimb, agentMaxSlope and minRegionArea must be numbers up to 1000";
  return {};
}

// Why the voxel grid `cfg` is too big for Detour, or empty.
std::string gridFault(const rcConfig& cfg) {
  // Detour keeps vertex places as 16-bit voxel counts: no side may span 65,535 voxels.
  const float layers = (cfg.bmax[1] - cfg.bmin[1]) / cfg.ch;
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width >= 0xffff || cfg.height >= 0xffff || !(layers < 0xffff) ||
      int64_t(cfg.width) * cfg.height > int64_t(1) << 26)
    return "the geometry is " + std::to_string(cfg.width) + " × " + std::to_string(cfg.height) +
           " voxels; raise voxelSize";
  return {};
}

// Rasterises the triangles and solid blocks into b.solid and filters what an agent cannot stand on.
std::string rasterise(rcContext& ctx, const NavTriangles& in, const rcConfig& cfg, RecastBuffers& b) {
  const int nv = int(in.vertexCount()), nt = int(in.triangleCount());
  b.solid = rcAllocHeightfield();
  if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return "out of memory for the height field";
  // Slope decides walkability; pieces marked not walkable only take up room.
  std::vector<unsigned char> areas(size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv, in.indices.data(), nt, areas.data());
  for (int t = 0; t < nt; ++t)
    if (!in.walkable[size_t(t)]) areas[size_t(t)] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nv, in.indices.data(), areas.data(), nt, *b.solid,
                            cfg.walkableClimb))
    return "rasterising failed";
  for (const NavSolid& block : in.solids) fillSolid(ctx, *b.solid, cfg, block);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
  return {};
}

// From b.solid to walkable polygons and their detail meshes, with the keep-out outlines cut away.
std::string makePolygons(rcContext& ctx, const NavTriangles& in, const rcConfig& cfg, RecastBuffers& b) {
  b.compact = rcAllocCompactHeightfield();
  b.contours = rcAllocContourSet();
  b.polys = rcAllocPolyMesh();
  b.detail = rcAllocPolyMeshDetail();
  if (!b.compact || !b.contours || !b.polys || !b.detail) return "out of memory";
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact))
    return "out of memory for the compact height field";
  // Before erosion, so agents also keep their radius away from the columns.
  for (const NavKeepOut& k : in.keepOut)
    rcMarkConvexPolyArea(&ctx, k.outline.data(), int(k.outline.size() / 3), k.bottom - cfg.ch, k.top + cfg.ch,
                         RC_NULL_AREA, *b.compact);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact) || !rcBuildDistanceField(&ctx, *b.compact) ||
      !rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) ||
      !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *b.polys, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail))
    return "Recast could not build polygons from the geometry (too many vertices? raise voxelSize)";
  if (b.polys->npolys == 0) return "nothing walkable: no upward surface with room for an agent";
  // Non-zero flags, or the default query filter rejects every polygon.
  for (int i = 0; i < b.polys->npolys; ++i) {
    b.polys->flags[i] = NavMesh::kWalkFlag;
    b.polys->areas[i] = 0;
  }
  return {};
}

// The polygons in `b` as plain arrays.
NavPolygons copyPolygons(const RecastBuffers& b, const rcConfig& cfg) {
  const rcPolyMesh& m = *b.polys;
  const rcPolyMeshDetail& d = *b.detail;
  NavPolygons p;
  rcVcopy(p.bmin, m.bmin);
  rcVcopy(p.bmax, m.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.nvp = m.nvp;
  const size_t n = size_t(m.npolys);
  p.verts.assign(m.verts, m.verts + size_t(m.nverts) * 3);
  p.polys.assign(m.polys, m.polys + n * size_t(m.nvp) * 2);
  p.flags.assign(m.flags, m.flags + n);
  p.areas.assign(m.areas, m.areas + n);
  p.detailMeshes.assign(d.meshes, d.meshes + size_t(d.nmeshes) * 4);
  p.detailVerts.assign(d.verts, d.verts + size_t(d.nverts) * 3);
  p.detailTris.assign(d.tris, d.tris + size_t(d.ntris) * 4);
  return p;
}

// Detour's creation parameters for `p`, which only reads from them.
dtNavMeshCreateParams detourParams(const NavPolygons& p, const NavBuildSettings& settings) {
  dtNavMeshCreateParams c{};
  c.verts = p.verts.data();
  c.vertCount = int(p.vertexCount());
  c.polys = p.polys.data();
  c.polyAreas = p.areas.data();
  c.polyFlags = p.flags.data();
  c.polyCount = int(p.polygonCount());
  c.nvp = p.nvp;
  c.detailMeshes = p.detailMeshes.data();
  c.detailVerts = p.detailVerts.data();
  c.detailVertsCount = int(p.detailVerts.size() / 3);
  c.detailTris = p.detailTris.data();
  c.detailTriCount = int(p.detailTris.size() / 4);
  c.walkableHeight = settings.agentHeight;
  c.walkableRadius = settings.agentRadius;
  c.walkableClimb = settings.agentMaxClimb;
  rcVcopy(c.bmin, p.bmin);
  rcVcopy(c.bmax, p.bmax);
  c.cs = p.cs;
  c.ch = p.ch;
  c.buildBvTree = true;
  return c;
}

}  // namespace

bool NavMesh::buildPolygons(const NavTriangles& in, const NavBuildSettings& settings, NavPolygons& out,
                            std::string& error) {
  error = settingsFault(in, settings);
  if (!error.empty()) return false;
  float bmin[3], bmax[3];
  rcCalcBounds(in.vertices.data(), int(in.vertexCount()), bmin, bmax);
  const rcConfig cfg = configFor(settings, bmin, bmax);
  error = gridFault(cfg);
  if (!error.empty()) return false;

  rcContext ctx(false);
  RecastBuffers b;
  error = rasterise(ctx, in, cfg, b);
  if (error.empty()) error = makePolygons(ctx, in, cfg, b);
  if (!error.empty()) return false;
  out = copyPolygons(b, cfg);
  return true;
}

std::unique_ptr<NavMesh> NavMesh::fromPolygons(const NavPolygons& polygons, const NavBuildSettings& settings,
                                               std::string& error) {
  error = polygons.fault();
  if (!error.empty()) return nullptr;
  dtNavMeshCreateParams p = detourParams(polygons, settings);
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "Detour could not pack the polygons";
    return nullptr;
  }

  std::unique_ptr<NavMesh> out(new NavMesh());
  out->settings_ = settings;
  out->mesh_ = dtAllocNavMesh();
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh frees it only once init succeeded
    error = "Detour could not take the mesh (" + std::to_string(p.polyCount) + " polygons)";
    return nullptr;
  }
  out->query_ = dtAllocNavMeshQuery();
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kQueryNodes))) {
    error = "out of memory for the path query";
    return nullptr;
  }
  out->filter_ = std::make_unique<dtQueryFilter>();
  return out;
}

std::unique_ptr<NavMesh> NavMesh::build(const NavTriangles& in, const NavBuildSettings& settings, std::string& error) {
  NavPolygons polygons;
  if (!buildPolygons(in, settings, polygons, error)) return nullptr;
  return fromPolygons(polygons, settings, error);
}

int NavMesh::polygonCount() const {
  // Detour's getTile by index is public only in its const form, hence the const pointer.
  const dtNavMesh* m = mesh_;
  const dtMeshTile* tile = m->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

// Returns 0 and leaves `onMesh` untouched when no polygon is found in the box around p. Detour
// calls that a success with a zero ref, so both are tested.
dtPolyRef NavMesh::nearest(Vec3 p, Vec3 halfExtents, Vec3* onMesh) const {
  dtPolyRef ref = 0;
  float pt[3];
  if (dtStatusFailed(query_->findNearestPoly(NavPoint(p), NavPoint(halfExtents), filter_.get(), &ref, pt)) || !ref)
    return 0;
  if (onMesh) *onMesh = toVec3(pt);
  return ref;
}

// Returns -1 when either end has no polygon near it or the search fails. Otherwise findPath gives
// a run of polygons, findStraightPath pulls it tight to corner points, and their gaps are summed:
// (0, 0, 0), (3, 0, 0), (3, 0, 4) give 3 + 4 = 7. The ends are the snapped points, so the distance
// from `from` and `to` to the mesh is not counted.
float NavMesh::pathLength(Vec3 from, Vec3 to, Vec3 halfExtents) const {
  Vec3 a, b;
  dtPolyRef startRef = nearest(from, halfExtents, &a), endRef = nearest(to, halfExtents, &b);
  if (!startRef || !endRef) return -1;
  std::vector<dtPolyRef> path(kMaxStraightPath);
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, NavPoint(a), NavPoint(b), filter_.get(), path.data(), &count,
                                      kMaxStraightPath)) || count == 0)
    return -1;
  std::vector<float> corners(kMaxStraightPath * 3);
  int n = 0;
  query_->findStraightPath(NavPoint(a), NavPoint(b), path.data(), count, corners.data(), nullptr, nullptr, &n,
                           kMaxStraightPath);
  float length = 0;
  for (int i = 1; i < n; ++i) length += distance(toVec3(&corners[size_t(i - 1) * 3]), toVec3(&corners[size_t(i) * 3]));
  return length;
}

// The reference holds until a call asks for more agents than fit, or until dropCrowd(). Growing
// puts an empty crowd in place of the old one, whose agents are gone. Capacity doubles from 64, so
// 100 agents get 128.
dtCrowd& NavMesh::crowd(int agents) {
  if (crowd_ && agents <= crowdCapacity_) return *crowd_;
  dropCrowd();
  int capacity = 64;
  while (capacity < agents) capacity *= 2;
  crowd_ = dtAllocCrowd();
  crowd_->init(capacity, std::max(settings_.agentRadius, 1.0f) * 2, mesh_);
  crowdCapacity_ = capacity;
  // Shared by all meshes, so each crowd made gets a new serial, and 0 is left for having no crowd.
  static uint64_t serials = 0;
  crowdSerial_ = ++serials;
  return *crowd_;
}

void NavMesh::dropCrowd() {
  if (!crowd_) return;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  crowdCapacity_ = 0;
  crowdSerial_ = 0;
}

}  // namespace tw
