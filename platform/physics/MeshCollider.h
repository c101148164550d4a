// MeshCollider: a static surface of triangles (ground, ramps, walls). It never moves by simulation: it sits
// where its object is placed at each physics step, even on an object that carries a Rigidbody.
// The mesh is one of the built-in shapes named by `shape`, or, when `shape` is empty, the designer's
// `vertices` and `triangles` (three vertex indices per triangle, wound either way: both faces collide).
// `shape` may also name a model mesh ("terrain.glb/Tile_0_0", see render/MeshTable.h): the collider then
// matches what is drawn. Built-in shapes, in the object's frame before scale:
//   "Plane"  10 x 10 square on the x-z plane through the origin (y up)
//   "Quad"   1 x 1 square on the x-y plane through the origin (facing -z)
//   "Cube"   1 x 1 x 1 box about the origin
#pragma once
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace tw {

class MeshCollider : public Collider {
  TW_CLASS(MeshCollider, Collider)
 public:
  std::string shape;            // a built-in shape or model mesh name, or empty for the lists below; default empty
  std::vector<Vec3> vertices;   // units, object frame; default none
  std::vector<int> triangles;   // three indices into `vertices` per triangle; default none

  ColliderShape shapeFor(Vec3 scale) const override;

  // The mesh in the object's frame, before scale: the built-in shape or the designer's lists. Triangles
  // with an index out of range, and a count that is not a multiple of three, are left out (and logged once).
  void meshTriangles(std::vector<Vec3>& corners) const;  // three corners per triangle, appended
  // Replaces the designer's mesh at run time; the physics world rebuilds the shape at the next step.
  void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  // Switches to a built-in shape by name (scene bindings).
  void SetMeshShape(std::string name);
  // The corners (three per triangle) of a built-in shape, appended; false for an unknown name.
  static bool builtInShape(const std::string& name, std::vector<Vec3>& corners);

 private:
  unsigned revision_ = 0;
};

}  // namespace tw
