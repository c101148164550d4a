// PhysicsWorld: the 3D physics of the running scene, on Bullet. It steps at the engine's fixed step in the
// physics phase, in this order:
//   1. placements in: every collider is put where its object now is (scale and collider fields included;
//      a changed shape is rebuilt); a dynamic body whose object was moved from outside is teleported there,
//      and a velocity written to its Rigidbody is given to it;
//   2. drag (see Rigidbody.h), then one Bullet step of exactly the fixed step;
//   3. placements out: dynamic bodies write their placement and velocity back to their object and Rigidbody;
//   4. contacts: the pairs touching now, from Bullet's narrow phase (the real shapes, not bounding boxes),
//      are compared with those of the last step, and the enter/exit callbacks run (see Collider.h).
// Who meets whom: static colliders (no Rigidbody) meet only bodies; triggers without a Rigidbody meet only
// bodies and their triggers; bodies meet everything. A collision is reported when at least one side is a
// dynamic body; a trigger contact when at least one side has a Rigidbody.
// Queries (ray and sphere casts) see the colliders where the last step (or syncPlacements) put them.
#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btActionInterface;

namespace tw {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point;          // world
  Vec3 normal;         // world, unit, facing the caster
  float distance = 0;  // units from the origin along the direction
};

// Which colliders a query sees.
struct QueryFilter {
  const SceneObject* ignore = nullptr;  // colliders on this object are passed through (a caster's own body)
  bool hitTriggers = false;             // triggers are passed through unless set
};

class PhysicsWorld : public EngineSystem {
 public:
  static PhysicsWorld& get() { return Engine::get().system<PhysicsWorld>(); }
  PhysicsWorld();
  ~PhysicsWorld() override;

  void physicsStep(double step) override;

  Vec3 gravity() const;                 // units/s², default (0, -9.81, 0)
  void setGravity(Vec3 g);

  // The nearest collider along the ray from `origin` (direction normalised here) within `maxDistance`.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter = {});
  // The nearest collider that a ball of `radius` moving from `origin` along `direction` would meet.
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                  const QueryFilter& filter = {});
  // Puts every collider where its object is now, without stepping (for queries right after a move).
  void syncPlacements();

  // Registration, from the components' enable and disable.
  void attach(Collider& c);
  void detach(Collider& c);
  void attach(Rigidbody& rb);
  void detach(Rigidbody& rb);

  // For packages built on Bullet (the ray-cast vehicle): the Bullet world, a Rigidbody's Bullet body (null
  // until its object has one), and actions that live as long as a body: the world takes an action out of
  // Bullet before the body it acts on goes away.
  btDiscreteDynamicsWorld& bullet();
  btRigidBody* bodyOf(const Rigidbody& rb) const;
  void addAction(btActionInterface& action, const Rigidbody& carrier);
  void removeAction(btActionInterface& action);
  bool hasAction(const btActionInterface& action) const;

  // Pairs in contact after the last step (for tests and the dev overlay).
  size_t contactCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
