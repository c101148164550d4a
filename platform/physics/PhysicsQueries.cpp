// Ray and sphere casts: Bullet's closest-hit callbacks with the query filter, and the hit as a collider.
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsEntry.h"

namespace tw::physics {
namespace {

bool accepts(const btCollisionObject* obj, const QueryFilter& f) {
  auto* e = static_cast<const Entry*>(obj->getUserPointer());
  if (!e) return false;
  if (!f.hitTriggers && !obj->hasContactResponse()) return false;
  if (!f.ignore) return true;
  if (e->carrier == f.ignore->id()) return false;
  int index = obj->getUserIndex();
  return index < 0 || !(e->parts[size_t(index)].object == f.ignore->id());
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  QueryFilter filter;
  int child = -1;
  RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {
    m_collisionFilterGroup = kBody;
    m_collisionFilterMask = kAllGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) &&
           accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= m_closestHitFraction) child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  QueryFilter filter;
  int child = -1;
  SweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestConvexResultCallback(from, to), filter(f) {
    m_collisionFilterGroup = kBody;
    m_collisionFilterMask = kAllGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= m_closestHitFraction) child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

bool usableRay(Vec3& direction, float& maxDistance) {
  if (direction.length() < 1e-12f || !(maxDistance > 0)) return false;
  direction = direction.normalized();
  maxDistance = std::min(maxDistance, 1e7f);  // "no limit" stays finite for Bullet
  return true;
}

bool fillHit(const btCollisionObject* obj, int child, const btVector3& point, const btVector3& normal, float distance,
             RaycastHit& hit) {
  const Entry* e = nullptr;
  const Part* p = partOf(obj, child, e);
  if (!p) return false;
  hit.collider = static_cast<Collider*>(Engine::get().component(p->collider));
  hit.object = hit.collider ? &hit.collider->object() : nullptr;
  hit.point = fromBt(point);
  hit.normal = fromBt(normal).normalized();
  hit.distance = distance;
  return hit.collider != nullptr;
}

}  // namespace

bool castRay(btCollisionWorld& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             const QueryFilter& filter) {
  if (!usableRay(direction, maxDistance)) return false;
  btVector3 from = toBt(origin), to = toBt(origin + direction * maxDistance);
  RayCallback cb(from, to, filter);
  world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  return fillHit(cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 float(cb.m_closestHitFraction) * maxDistance, hit);
}

bool castSphere(btCollisionWorld& world, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                RaycastHit& hit, const QueryFilter& filter) {
  if (!usableRay(direction, maxDistance) || !(radius > 0)) return false;
  btVector3 from = toBt(origin), to = toBt(origin + direction * maxDistance);
  SweepCallback cb(from, to, filter);
  btSphereShape ball(radius);
  btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  world.convexSweepTest(&ball, start, end, cb);
  if (!cb.hasHit()) return false;
  return fillHit(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 float(cb.m_closestHitFraction) * maxDistance, hit);
}

}  // namespace tw::physics
