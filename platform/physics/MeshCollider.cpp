#include "platform/physics/MeshCollider.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshTable.h"

namespace tw {

TW_BIND(MeshCollider) {
  b.field("shape", &MeshCollider::shape);
  b.field("vertices", &MeshCollider::vertices);
  b.field("triangles", &MeshCollider::triangles);
  b.method("SetMeshShape", &MeshCollider::SetMeshShape);
}

namespace {

// Splits the square a, b, c, d along the diagonal from a to c, keeping the winding.
void square(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Appends 12 triangles, 36 corners, ordered so that (b - a) x (c - a) points out of the box on
// each face.
void cube(std::vector<Vec3>& out) {
  const float h = 0.5f;
  auto p = [h](int x, int y, int z) { return Vec3{x * h, y * h, z * h}; };
  square(out, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // bottom
  square(out, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));      // top
  square(out, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));  // back
  square(out, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // front
  square(out, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // left
  square(out, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));      // right
}

}  // namespace

bool MeshCollider::builtInShape(const std::string& name, std::vector<Vec3>& corners) {
  if (name == "Plane") square(corners, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
  else if (name == "Quad") square(corners, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  else if (name == "Cube") cube(corners);
  else return false;
  return true;
}

void MeshCollider::meshTriangles(std::vector<Vec3>& corners) const {
  if (!shape.empty()) {
    if (builtInShape(shape, corners)) return;
    if (shape.find(".glb") != std::string::npos || shape.find(".gltf") != std::string::npos) {
      std::string why;
      int id = render::findMesh(shape, &why);
      if (id < 0) return reportBadField("shape", (why + "; the collider has no surface").c_str());
      const render::MeshData& mesh = render::meshAt(id);
      for (uint32_t k : mesh.indices) corners.push_back(mesh.vertices[k].position);
      return;
    }
    reportBadField("shape", "names no built-in shape (Plane, Quad, Cube) or model mesh; the collider has no surface");
    return;
  }
  if (triangles.size() % 3 != 0)
    reportBadField("triangles", "must hold three indices per triangle; the incomplete last one is left out");
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    auto valid = [this](int k) { return k >= 0 && size_t(k) < vertices.size(); };
    if (!valid(a) || !valid(b) || !valid(c)) {
      reportBadField("triangles", "holds an index outside vertices; that triangle is left out");
      continue;
    }
    corners.insert(corners.end(), {vertices[size_t(a)], vertices[size_t(b)], vertices[size_t(c)]});
  }
}

void MeshCollider::setMesh(std::vector<Vec3> v, std::vector<int> t) {
  // Must be emptied, since meshTriangles reads the lists only when there is no name.
  shape.clear();
  vertices = std::move(v);
  triangles = std::move(t);
  ++revision_;
}

void MeshCollider::SetMeshShape(std::string name) {
  shape = std::move(name);
  // The count goes up even for the same name, so setting it again also forces a rebuild.
  ++revision_;
}

ColliderShape MeshCollider::shapeFor(Vec3 s) const {
  ColliderShape out;
  out.kind = ColliderShape::Kind::Mesh;
  out.meshScale = s;
  // A new name or new lists rebuild the surface; so does a change through setMesh of lists of the same size.
  out.meshRevision = unsigned(std::hash<std::string>{}(shape)) ^ (revision_ * 2654435761u) ^
                     unsigned(vertices.size() * 31 + triangles.size());
  return out;
}

}  // namespace tw
