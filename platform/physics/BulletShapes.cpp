/*
 * Turns a ColliderShape into the Bullet shape of its kind. Boxes, spheres and capsules need only
 * the description, while a mesh also fetches its corners from the MeshCollider and bakes the scale
 * into them.
 */
#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <vector>

#include "platform/physics/MeshCollider.h"

namespace tw {
namespace {

std::unique_ptr<btCollisionShape> capsule(float radius, float height, int direction) {
  // Radius 0.5 and height 2 leave a straight part of 1; height 0.8 would give -0.2, so it becomes
  // 0 and the shape is a ball.
  float cylinder = std::max(0.0f, height - 2 * radius);  // Bullet counts the straight part only
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

BulletShape mesh(const ColliderShape& desc, const MeshCollider& source) {
  std::vector<Vec3> corners;
  source.meshTriangles(corners);
  BulletShape out;
  if (corners.empty()) return out;
  out.mesh = std::make_unique<btTriangleMesh>();
  // The last argument has Bullet merge equal corners, so neighbouring triangles share vertices.
  for (size_t i = 0; i + 2 < corners.size(); i += 3)
    out.mesh->addTriangle(toBt(scale(corners[i], desc.meshScale)), toBt(scale(corners[i + 1], desc.meshScale)),
                          toBt(scale(corners[i + 2], desc.meshScale)), true);
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  return out;
}

}  // namespace

BulletShape buildShape(const ColliderShape& desc, const Collider& source) {
  BulletShape out;
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 half = desc.size * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps its margin inside the box; a thin box needs a thinner margin to keep its size.
      float thinnest = std::min(half.x, std::min(half.y, half.z));
      // With a margin of 0.04, a half extent of 0.05 is below 0.08, so the margin becomes 0.025.
      if (thinnest < 2 * box->getMargin()) box->setMargin(thinnest * 0.5f);
      out.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: out.shape = std::make_unique<btSphereShape>(desc.radius); break;
    case ColliderShape::Kind::Capsule: out.shape = capsule(desc.radius, desc.height, desc.direction); break;
    // The cast is unchecked: a description of kind Mesh must come with the MeshCollider that made
    // it.
    case ColliderShape::Kind::Mesh: return mesh(desc, static_cast<const MeshCollider&>(source));
  }
  return out;
}

}  // namespace tw
