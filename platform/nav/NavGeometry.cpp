/*
 * Turns one piece of level geometry into world-space input for a nav-mesh build. collect() takes
 * the shape's points through the object's transform, checks them and appends the result to the
 * NavTriangles it is given. All checks on a piece come before its first addition, so a rejected
 * piece is reported and leaves nothing in the output.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"

namespace tw {

TW_BIND(NavGeometry) {
  b.field("shape", &NavGeometry::shape);
  b.field("center", &NavGeometry::center);
  b.field("size", &NavGeometry::size);
  b.field("vertices", &NavGeometry::vertices);
  b.field("triangles", &NavGeometry::triangles);
  b.field("walkable", &NavGeometry::walkable);
}

void NavGeometry::collect(NavTriangles& out) const {
  const SceneObject& o = object();
  if (shape == NavShape::Box) {
    // Bits 0, 1 and 2 of a corner's index choose +x, +y and +z, so corner 5 is (+x, -y, +z).
    // addBlock relies on this numbering.
    Vec3 h = size * 0.5f, corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] = o.transformPoint(center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    if (std::string fault = navReachFault(corners, 8); !fault.empty())
      return Engine::get().reportOnce("navgeom-reach:" + o.path(), "NavGeometry on " + o.path() + ": the box (its center and size, "
                                      "the object's position, rotation and scale) is left out of the nav-mesh: " + fault);
    out.addBlock(corners, walkable);
    if (!walkable) out.addKeepOut(std::vector<Vec3>(corners, corners + 8));
    return;
  }
  if (triangles.size() % 3 != 0) {
    Engine::get().reportOnce("navgeom-tris:" + o.path(), "NavGeometry on " + o.path() +
                             ": triangles holds " + std::to_string(triangles.size()) +
                             " indices, not a multiple of 3; the mesh is skipped");
    return;
  }
  for (int i : triangles)
    if (i < 0 || size_t(i) >= vertices.size()) {
      Engine::get().reportOnce("navgeom-index:" + o.path(), "NavGeometry on " + o.path() + ": triangles names vertex " +
                               std::to_string(i) + " of " + std::to_string(vertices.size()) +
                               "; the mesh is skipped");
      return;
    }
  // Other pieces may already have vertices in the output, so this piece's indices are shifted:
  // with 24 there, its vertex 0 becomes 24.
  const int first = int(out.vertexCount());
  std::vector<Vec3> world;
  for (Vec3 v : vertices) world.push_back(o.transformPoint(v));
  // Checked after the transform, since position or scale can carry small local points out of
  // range.
  if (std::string fault = navReachFault(world.data(), world.size()); !fault.empty())
    return Engine::get().reportOnce("navgeom-reach:" + o.path(), "NavGeometry on " + o.path() + ": the mesh (its vertices, "
                                    "the object's position, rotation and scale) is left out of the nav-mesh: " + fault);
  for (Vec3 v : world) out.addVertex(v);
  if (!walkable) out.addKeepOut(world);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    out.addTriangle(first + triangles[t], first + triangles[t + 1], first + triangles[t + 2], walkable);
}

}  // namespace tw
