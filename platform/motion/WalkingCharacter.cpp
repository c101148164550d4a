#include "platform/motion/WalkingCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw::motion {

TW_BIND(WalkingCharacter) {
  b.field("moveSpeed", &WalkingCharacter::moveSpeed);
  b.field("turnSpeed", &WalkingCharacter::turnSpeed);
  b.field("jumpSpeed", &WalkingCharacter::jumpSpeed);
  b.field("gravityMultiplier", &WalkingCharacter::gravityMultiplier);
  b.field("airControl", &WalkingCharacter::airControl);
  b.field("groundCheckDistance", &WalkingCharacter::groundCheckDistance);
  b.field("crouchHeightFactor", &WalkingCharacter::crouchHeightFactor);
  b.field("crouchSpeedFactor", &WalkingCharacter::crouchSpeedFactor);
  b.state("crouching", &WalkingCharacter::crouching);
  b.state("grounded", &WalkingCharacter::grounded_);
  b.method("SetCrouching", &WalkingCharacter::setCrouching);
}

namespace {
// The capsule in world units: its foot (lowest point), radius and height.
struct Capsule {
  Vec3 foot;
  float radius = 0, height = 0;
};
Capsule measure(const CapsuleCollider& c) {
  ColliderShape s = c.shapeFor(c.object().lossyScale());
  return {c.worldTip(false), s.radius, std::max(s.height, 2 * s.radius)};
}
QueryFilter selfExcluded(const SceneObject& self) {
  QueryFilter f;
  f.ignore = &self;
  return f;
}
}  // namespace

bool WalkingCharacter::findBody(Rigidbody*& rb, CapsuleCollider*& capsule) const {
  rb = object().getComponent<Rigidbody>();
  capsule = object().getComponent<CapsuleCollider>();
  if (rb && capsule && capsule->direction == 1) return true;
  Engine::get().reportOnce("walker:" + std::to_string(id().index),
                           "Scene data: " + object().path() +
                               " WalkingCharacter needs a Rigidbody and an upright CapsuleCollider (direction 1) on its object; it does not move");
  return false;
}

void WalkingCharacter::onStart() {
  Rigidbody* rb;
  CapsuleCollider* capsule;
  if (!findBody(rb, capsule)) return;
  rb->freezeRotation = true;
  if (!measured_) {
    standingHeight_ = capsule->height;
    standingCenter_ = capsule->center;
    measured_ = true;
  }
}

bool WalkingCharacter::checkGround(const CapsuleCollider& capsule) {
  Capsule c = measure(capsule);
  float ball = c.radius * 0.9f;
  Vec3 footCenter = c.foot + Vec3::up() * c.radius;
  RaycastHit hit;
  return PhysicsWorld::get().sphereCast(footCenter, ball, -Vec3::up(), c.radius - ball + groundCheckDistance, hit,
                                        selfExcluded(object()));
}

bool WalkingCharacter::roomToStand(const CapsuleCollider& capsule) const {
  Capsule c = measure(capsule);
  float standing = std::max(usableLength(standingHeight_ * object().lossyScale().y), 2 * c.radius);
  float rise = standing - c.height;
  if (rise <= 1e-4f) return true;
  float ball = c.radius * 0.95f;
  Vec3 topCenter = c.foot + Vec3::up() * (c.height - c.radius);
  RaycastHit hit;
  return !PhysicsWorld::get().sphereCast(topCenter, ball, Vec3::up(), rise + (c.radius - ball), hit, selfExcluded(object()));
}

void WalkingCharacter::shape(CapsuleCollider& capsule, bool crouch) {
  float factor = std::clamp(crouchHeightFactor, 0.1f, 1.0f);
  float height = crouch ? standingHeight_ * factor : standingHeight_;
  if (capsule.height == height) return;
  capsule.height = height;
  capsule.center = standingCenter_ - Vec3::up() * ((standingHeight_ - height) / 2);  // the foot stays put
}

void WalkingCharacter::turnTowards(Vec3 direction) {
  float step = float(Engine::get().clock().fixedStep());
  float heading = turnedHeading(headingOf(object().forward()), headingOf(direction), turnSpeed * step);
  object().setRotation(Quat::euler(0, heading, 0));
}

void WalkingCharacter::move(Vec3 move, bool crouch, bool jump) {
  Rigidbody* rb;
  CapsuleCollider* capsule;
  if (!findBody(rb, capsule)) return;
  if (!measured_) onStart();
  float step = float(Engine::get().clock().fixedStep());

  grounded_ = checkGround(*capsule);
  crouching = crouch || (crouching && !roomToStand(*capsule));
  shape(*capsule, crouching);

  Vec3 flat{move.x, 0, move.z};
  if (flat.length() > 1) flat = flat.normalized();
  Vec3 want = flat * (moveSpeed * (crouching ? crouchSpeedFactor : 1));
  Vec3 v = rb->velocity;
  float steer = grounded_ ? 1 : std::clamp(airControl, 0.0f, 1.0f);
  v.x += (want.x - v.x) * steer;
  v.z += (want.z - v.z) * steer;
  if (jump && grounded_ && !crouching) {
    v.y = jumpSpeed;
    grounded_ = false;
  } else if (!grounded_) {
    v += PhysicsWorld::get().gravity() * (std::max(0.0f, gravityMultiplier) - 1) * step;
  }
  rb->velocity = v;
  if (flat.length() > 0.01f) turnTowards(flat);
}

}  // namespace tw::motion
