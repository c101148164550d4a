// Ray and sphere casts against the physics world's Bullet objects, answered as the collider that was hit.
// Internal to the physics world; callers use PhysicsWorld::raycast and PhysicsWorld::sphereCast.
#pragma once
#include "platform/physics/PhysicsWorld.h"

class btCollisionWorld;

namespace tw::physics {

bool castRay(btCollisionWorld& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             const QueryFilter& filter);
bool castSphere(btCollisionWorld& world, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                RaycastHit& hit, const QueryFilter& filter);

}  // namespace tw::physics
