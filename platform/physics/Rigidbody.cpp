/*
 * Registers the body's fields and ties it to the physics world, which it joins when enabled and
 * leaves when disabled. The turning speed is not stored here but read from the Bullet body on each
 * call.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletShapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace tw {

TW_BIND(Rigidbody) {
  b.field("mass", &Rigidbody::mass);
  b.field("drag", &Rigidbody::drag);
  b.field("angularDrag", &Rigidbody::angularDrag);
  b.field("useGravity", &Rigidbody::useGravity);
  b.field("isKinematic", &Rigidbody::isKinematic);
  b.field("freezeRotation", &Rigidbody::freezeRotation);
  b.field("velocity", &Rigidbody::velocity);
}

void Rigidbody::onEnabled() { PhysicsWorld::get().attach(*this); }
void Rigidbody::onDisabled() { PhysicsWorld::get().detach(*this); }

Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = PhysicsWorld::get().bodyOf(*this);
  // Without a Bullet body there is nothing to read, so the speed is zero.
  return body ? fromBt(body->getAngularVelocity()) : Vec3{0, 0, 0};
}

}  // namespace tw
