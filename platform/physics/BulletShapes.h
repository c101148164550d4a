// Bullet shapes built from collider descriptions, and conversions between the engine's maths and Bullet's.
// Internal to the physics layer and the packages built on Bullet (vehicle).
#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace tw {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat{float(q.x()), float(q.y()), float(q.z()), float(q.w())}.normalized(); }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

struct BulletShape {
  std::unique_ptr<btTriangleMesh> mesh;      // the triangles a mesh shape reads; must outlive `shape`
  std::unique_ptr<btCollisionShape> shape;   // null when nothing could be built (an empty mesh)
};

// The Bullet shape for `desc` (from `source.shapeFor`), centred on the collider's own origin: the centre
// offset is left to the caller's transform.
BulletShape buildShape(const ColliderShape& desc, const Collider& source);

}  // namespace tw
