// What the physics world keeps on the Bullet side for one carrier (an object with a Rigidbody, or with colliders
// and no body), its collision groups and roles, and how a Bullet collision object leads back to the collider
// it stands for. Internal to the physics world and its contact and query files.
#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/core/Handle.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"

namespace tw::physics {

// Collision groups, so that Bullet's broad phase already keeps apart what never meets.
constexpr int kStatic = 1 << 6, kStaticTrigger = 1 << 7, kBody = 1 << 8, kBodyTrigger = 1 << 9;
constexpr int kAllGroups = kStatic | kStaticTrigger | kBody | kBodyTrigger;
inline int maskOf(int group) { return group == kStatic || group == kStaticTrigger ? (kBody | kBodyTrigger) : kAllGroups; }

// What a collider is to the simulation.
enum class Role { Static, StaticTrigger, BodySolid, BodyTrigger };
int groupOf(Role r);
inline bool hasBody(Role r) { return r == Role::BodySolid || r == Role::BodyTrigger; }

// One collider's Bullet side.
struct Part {
  ComponentId collider;
  ObjectId object;  // the collider's own object (the carrier or one of its descendants)
  ColliderShape shape;
  bool trigger = false;
  Role role = Role::Static;
  Vec3 relPosition;  // the collider's object in the carrier's frame (world units, no scale)
  Quat relRotation;
  BulletShape bullet;
  std::unique_ptr<btCollisionObject> standalone;  // when the body's shape does not carry it
  int child = -1;                                 // index among the body's shapes, or -1
};

// Everything the world keeps for one carrier: an object with a Rigidbody (and the colliders on it and on
// its descendants that have none of their own), or an object with colliders and no body.
struct Entry {
  ObjectId carrier;
  ComponentId rigidbody;
  std::vector<ComponentId> colliders;
  std::vector<Part> parts;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // when the body carries more than one shape, or one off-centre
  std::unique_ptr<btEmptyShape> empty;        // when it carries none
  std::vector<int> bodyParts;                 // part index of each of the body's shapes
  bool kinematic = false, frozen = false;
  float mass = 0;
  // Placement and velocity as the world last left them, to see writes from outside.
  Vec3 position;
  Quat rotation;
  Vec3 velocity;
  btTransform placed;  // the body's placement as the world last gave it or wrote it out
};

// The collider's shape placed in its carrier's frame.
btTransform localOf(const Part& p);

// The part a collision object (and, for a body of several shapes, the child index) stands for, and its entry;
// null for an object that is not the world's.
const Part* partOf(const btCollisionObject* obj, int child, const Entry*& entry);

}  // namespace tw::physics
