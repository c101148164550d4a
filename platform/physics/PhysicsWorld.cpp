#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/core/Log.h"
#include "platform/physics/BodyLimits.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
using namespace physics;
namespace {

// Exact equality: tells a placement the world wrote from one written by someone else.
bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

bool isIdentity(const btTransform& t) {
  // The length is squared, so the offset may be up to 1e-6 units.
  return t.getOrigin().length2() < 1e-12f && sameRotation(fromBt(t.getRotation()), Quat::identity(), 1e-6f);
}

// A body never meets its own parts; otherwise the groups decide.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // A filter callback takes the place of Bullet's own group and mask test, so the test has to be
    // made here.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    // The user pointer is the Entry, shared by the body and the standalone parts of one carrier.
    return oa->getUserPointer() != ob->getUserPointer();
  }
};

// The entries by carrier object index, in one sorted array: the steps walk it whole, in index order.
class EntryTable {
 public:
  using Slot = std::pair<uint32_t, std::unique_ptr<Entry>>;
  Entry* find(uint32_t key) const {
    auto it = lower(key);
    return it != slots_.end() && it->first == key ? it->second.get() : nullptr;
  }
  // The slot of `key`, made empty when there is none.
  std::unique_ptr<Entry>& slot(uint32_t key) {
    auto it = lower(key);
    if (it == slots_.end() || it->first != key) it = slots_.insert(it, Slot{key, nullptr});
    return it->second;
  }
  void erase(uint32_t key) {
    auto it = lower(key);
    if (it != slots_.end() && it->first == key) slots_.erase(it);
  }
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }

 private:
  std::vector<Slot>::const_iterator lower(uint32_t key) const {
    return std::lower_bound(slots_.begin(), slots_.end(), key, [](const Slot& s, uint32_t k) { return s.first < k; });
  }
  std::vector<Slot>::iterator lower(uint32_t key) {
    return std::lower_bound(slots_.begin(), slots_.end(), key, [](const Slot& s, uint32_t k) { return s.first < k; });
  }
  std::vector<Slot> slots_;
};

// The cast is unchecked, so the id must have been taken from a Collider; null once the component
// is gone.
Collider* colliderOf(ComponentId id) { return static_cast<Collider*>(Engine::get().component(id)); }
Rigidbody* rigidbodyOf(ComponentId id) { return static_cast<Rigidbody*>(Engine::get().component(id)); }

// Bullet's pools are filled in whole when made, so their size is resident from the first scene on: its defaults
// (4096 contact manifolds and 4096 pair algorithms, some 4 MB) are many times what a level keeps overlapping.
// Past the pools Bullet takes from the heap, so a busier scene still works.
btDefaultCollisionConstructionInfo collisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{collisionPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  Vec3 gravity{0, -9.81f, 0};

  EntryTable entries;
  // Looked up each step for the colliders not on their own body (rehome), so hashed.
  std::unordered_map<uint32_t, ComponentId> bodies;    // object index -> its attached Rigidbody
  struct Carried {
    ComponentId collider;
    uint32_t entry;
    bool onOwnBody = false;  // its own object has the Rigidbody: no change of parent can move it
  };
  // Every attached collider and where it is carried, in one array that each step walks whole.
  std::vector<Carried> carried;
  std::unordered_map<uint32_t, size_t> carriedAt;  // collider component index -> its place in `carried`
  ContactTracker contacts;
  // The actions are not owned; each is listed with its Rigidbody so that detaching the body can
  // drop it.
  std::vector<std::pair<btActionInterface*, ComponentId>> actions;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(gravity));
  }
  // The entries are declared after the world and so destroyed before it. Taking their objects out
  // here keeps the world from reaching freed ones.
  ~Impl() {
    for (auto& a : actions) world.removeAction(a.first);
    for (auto& [key, e] : entries) takeOut(*e);
  }

  // ------------------------------------------------------------------------------------- carriers

  SceneObject* carrierFor(const Collider& c) const {
    // The nearest object upwards with an attached body carries the collider, starting at its own
    // object. Without one the collider's own object is the carrier, so bodiless colliders on
    // different objects have separate entries.
    for (SceneObject* o = &c.object(); o; o = o->parent())
      if (bodies.count(o->id().index)) return o;
    return &c.object();
  }

  Entry& entryFor(SceneObject& carrier) {
    auto& slot = entries.slot(carrier.id().index);
    if (!slot || !(slot->carrier == carrier.id())) {
      if (slot) takeOut(*slot);  // left by an object that is gone; nothing should be
      slot = std::make_unique<Entry>();
      slot->carrier = carrier.id();
    }
    return *slot;
  }

  void dropIfEmpty(uint32_t key) {
    Entry* e = entries.find(key);
    if (!e || !e->colliders.empty() || e->rigidbody) return;
    takeOut(*e);
    entries.erase(key);
  }

  void setCarried(const Carried& where) {
    auto [at, fresh] = carriedAt.try_emplace(where.collider.index, carried.size());
    if (fresh) carried.push_back(where);
    else carried[at->second] = where;
  }

  void dropCarried(std::unordered_map<uint32_t, size_t>::iterator at) {
    const size_t place = at->second;
    carriedAt.erase(at);
    if (place + 1 != carried.size()) {
      carried[place] = carried.back();
      carriedAt[carried[place].collider.index] = place;
    }
    carried.pop_back();
  }

  bool onOwnBody(const Collider& c, const SceneObject& carrier) const {
    return &carrier == &c.object() && bodies.count(carrier.id().index);
  }

  // Moves every collider to the carrier it belongs to now: after an object changed parent (each step), or, with
  // `bodiesChanged`, after a body came or went.
  void rehome(bool bodiesChanged = false) {
    std::vector<uint32_t> touched;
    for (Carried& where : carried) {
      if (where.onOwnBody && !bodiesChanged) continue;
      Collider* c = colliderOf(where.collider);
      if (!c) continue;
      SceneObject* carrier = carrierFor(*c);
      where.onOwnBody = onOwnBody(*c, *carrier);
      if (carrier->id().index == where.entry) continue;
      if (Entry* from = entries.find(where.entry)) std::erase(from->colliders, where.collider);
      entryFor(*carrier).colliders.push_back(where.collider);
      touched.push_back(where.entry);
      touched.push_back(carrier->id().index);
      where.entry = carrier->id().index;
    }
    for (uint32_t key : touched)
      if (Entry* e = entries.find(key)) rebuild(*e);
    for (uint32_t key : touched) dropIfEmpty(key);
  }

  // ------------------------------------------------------------------------------------- building

  Part makePart(Collider& c, SceneObject& carrier, bool withBody) {
    Part p;
    p.collider = c.id();
    p.object = c.object().id();
    p.shape = c.shapeFor(c.object().lossyScale());
    p.trigger = c.isTrigger;
    bool mesh = p.shape.kind == ColliderShape::Kind::Mesh;
    // The trigger flag is tested first, so a trigger mesh does travel with the body, while a solid
    // mesh stays static.
    if (withBody) p.role = p.trigger ? Role::BodyTrigger : mesh ? Role::Static : Role::BodySolid;
    else p.role = p.trigger ? Role::StaticTrigger : Role::Static;
    if (withBody && mesh && !p.trigger)
      Engine::get().reportOnce("mesh-on-body:" + std::to_string(c.id().index),
                               "Scene data: " + c.object().path() + " MeshCollider is static; the Rigidbody of " +
                                   carrier.path() + " does not carry it");
    relative(c.object(), carrier, p.relPosition, p.relRotation);
    // The shape may be null for an empty mesh. The part is still listed, so that needsRebuild
    // notices when the mesh gets triangles.
    p.bullet = buildShape(p.shape, c);
    return p;
  }

  // Scale is not divided out: under an unturned carrier of scale 2, a child at local x 1 is at
  // relative x 2. The carrier's own object takes the short way, which avoids rounding.
  static void relative(const SceneObject& o, const SceneObject& carrier, Vec3& position, Quat& rotation) {
    if (&o == &carrier) {
      position = {};
      rotation = {};
      return;
    }
    Quat inv = carrier.rotation().inverse();
    rotation = (inv * o.rotation()).normalized();
    position = inv * (o.position() - carrier.position());
  }

  // Takes the entry's Bullet objects out of the world (they are kept).
  void takeOut(Entry& e) {
    // Bullet's contact points go with the objects, but `contacts` stays. A pair that still touches
    // at the next step is therefore known and gets no second enter.
    for (Part& p : e.parts)
      if (p.standalone) world.removeCollisionObject(p.standalone.get());
    if (e.body) world.removeRigidBody(e.body.get());
  }

  // Must run while the body still exists, as the world would go on calling the actions at later
  // steps.
  void dropActions(ComponentId rb) {
    for (auto it = actions.begin(); it != actions.end();) {
      if (it->second == rb) {
        world.removeAction(it->first);
        it = actions.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Rebuilds the entry's Bullet side from its components as they are now, at its object's placement.
  void rebuild(Entry& e) {
    SceneObject* carrier = Engine::get().object(e.carrier);
    // Objects leave the world before their shapes, flags or groups change, and the surviving ones
    // are added again below with fresh values.
    takeOut(e);
    if (!carrier) return;
    Rigidbody* rb = e.rigidbody ? rigidbodyOf(e.rigidbody) : nullptr;
    // The new parts are built beside the old ones, because a kept body still points to an old
    // shape until buildBody gives it a new one.
    std::vector<Part> parts;
    for (ComponentId id : e.colliders)
      if (Collider* c = colliderOf(id)) parts.push_back(makePart(*c, *carrier, rb != nullptr));
    btTransform placement = toBt(carrier->position(), carrier->rotation());

    std::unique_ptr<btCompoundShape> compound;
    if (rb) {
      compound = buildBody(e, *rb, parts, placement);
    } else if (e.body) {
      e.body.reset();
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      Part& p = parts[i];
      // Parts the body carries and parts without a shape need no object of their own.
      if (p.child >= 0 || !p.bullet.shape) continue;
      p.standalone = std::make_unique<btCollisionObject>();
      p.standalone->setCollisionShape(p.bullet.shape.get());
      int flags = p.standalone->getCollisionFlags();
      if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      // A trigger on a body is moved by placeIn at each step and so is kinematic; the others count
      // as static.
      flags |= p.role == Role::BodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      p.standalone->setCollisionFlags(flags);
      // Bullet skips a pair when neither side is active. Keeping the trigger awake preserves its
      // contact with a body that has gone to sleep.
      if (p.role == Role::BodyTrigger) p.standalone->setActivationState(DISABLE_DEACTIVATION);
      p.standalone->setWorldTransform(placement * localOf(p));
      p.standalone->setUserPointer(&e);
      // partOf and accepts use this as an index into e.parts, so the order of `parts` must not
      // change before the swap.
      p.standalone->setUserIndex(int(i));
      int group = groupOf(p.role);
      world.addCollisionObject(p.standalone.get(), group, maskOf(group));
    }
    // The old shapes go only now, once nothing in the world refers to them.
    std::swap(e.parts, parts);
    std::swap(e.compound, compound);
  }

  // Makes or reshapes the entry's body from its solid parts; returns the compound it uses (or null).
  std::unique_ptr<btCompoundShape> buildBody(Entry& e, Rigidbody& rb, std::vector<Part>& parts, const btTransform& placement) {
    e.bodyParts.clear();
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i].role == Role::BodySolid && parts[i].bullet.shape) e.bodyParts.push_back(int(i));
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (e.bodyParts.empty()) {
      if (!e.empty) e.empty = std::make_unique<btEmptyShape>();
      shape = e.empty.get();
    } else if (e.bodyParts.size() == 1 && isIdentity(localOf(parts[size_t(e.bodyParts[0])]))) {
      shape = parts[size_t(e.bodyParts[0])].bullet.shape.get();
    } else {
      compound = std::make_unique<btCompoundShape>();
      for (int i : e.bodyParts) compound->addChildShape(localOf(parts[size_t(i)]), parts[size_t(i)].bullet.shape.get());
      shape = compound.get();
    }
    for (size_t k = 0; k < e.bodyParts.size(); ++k) parts[size_t(e.bodyParts[k])].child = int(k);

    e.kinematic = rb.isKinematic;
    e.frozen = rb.freezeRotation;
    e.mass = rb.mass;
    float mass = usableMass(rb);
    btVector3 inertia(0, 0, 0);
    if (!e.kinematic) {
      if (e.bodyParts.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-unit ball's
      else shape->calculateLocalInertia(mass, inertia);
    }
    if (!e.body) {
      btRigidBody::btRigidBodyConstructionInfo info(e.kinematic ? 0 : mass, nullptr, shape, inertia);
      e.body = std::make_unique<btRigidBody>(info);
      e.body->setLinearVelocity(toBt(givenVelocity(rb)));
    } else {
      e.body->setCollisionShape(shape);
      e.body->setMassProps(e.kinematic ? 0 : mass, inertia);
    }
    btRigidBody& body = *e.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (e.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(0, 0);  // drag is ours, applied before each step
    body.setAngularFactor(e.frozen ? 0 : 1);
    if (e.frozen) body.setAngularVelocity(btVector3(0, 0, 0));
    body.setWorldTransform(placement);
    body.setInterpolationWorldTransform(placement);
    e.placed = placement;
    body.updateInertiaTensor();
    body.forceActivationState(e.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setUserPointer(&e);
    body.setUserIndex(-1);
    world.addRigidBody(&body, kBody, maskOf(kBody));
    applyGravity(e, rb);
    SceneObject& carrier = *Engine::get().object(e.carrier);
    e.position = carrier.position();
    e.rotation = carrier.rotation();
    e.velocity = rb.velocity;
    return compound;
  }

  static float usableMass(const Rigidbody& rb) {
    const float mass = physics::usableMass(rb.mass);
    if (mass == rb.mass) return mass;
    char line[160];
    std::snprintf(line, sizeof line, " Rigidbody.mass %g is not within %g to %g kg; %g is used", double(rb.mass),
                  double(physics::kMinBodyMass), double(physics::kMaxBodyMass), double(mass));
    Engine::get().reportOnce(bodyKey("mass", rb), "Scene data: " + rb.object().path() + line);
    return mass;
  }

  // ------------------------------------------------------------------------------------- limits

  static std::string bodyKey(const char* what, const Rigidbody& rb) {
    return std::string(what) + ":" + std::to_string(rb.id().index) + ":" + std::to_string(rb.id().generation);
  }

  // The velocity given to a body from outside (scene data, a script); one past the limits stops the body.
  static Vec3 givenVelocity(Rigidbody& rb) {
    if (std::string why = physics::vectorFault(rb.velocity, physics::kMaxBodySpeed); !why.empty()) {
      Engine::get().reportOnce(bodyKey("velocity", rb),
                               "Physics: " + rb.object().path() + " Rigidbody.velocity " + why + "; the body is stopped");
      rb.velocity = {};
    }
    return rb.velocity;
  }

  // False (after a message) when the object of a body stands where the simulation cannot take it; a body that
  // has been simulated is put back where it was, one that has not is left out until the object is moved back.
  // `position` and `rotation` are the object's, and are set to where it is put back.
  static bool placementWithinLimits(Entry& e, SceneObject& carrier, const Rigidbody& rb, Vec3& position, Quat& rotation) {
    if (physics::withinLimit(position, physics::kMaxBodyReach) && physics::finiteRotation(rotation)) return true;
    std::string why = physics::vectorFault(position, physics::kMaxBodyReach);
    if (why.empty()) why = physics::rotationFault(rotation);
    if (why.empty()) return true;
    Engine::get().reportOnce(bodyKey("placement", rb), "Physics: the placement of " + carrier.path() + " " + why +
                                                           (e.body ? "; it is put back where it was"
                                                                   : "; it is not simulated until it is moved back"));
    if (!e.body) return false;
    carrier.setPosition(e.position);
    carrier.setRotation(e.rotation);
    position = carrier.position();
    rotation = carrier.rotation();
    return true;
  }

  // A step that took a body past the limits (Bullet given extreme values) is undone for it: the body goes back
  // to its placement before the step, stopped. True when that happened.
  static bool undoStepPastLimits(Entry& e, Rigidbody& rb) {
    btRigidBody& body = *e.body;
    if (physics::withinLimit(fromBt(body.getWorldTransform().getOrigin()), physics::kMaxBodyReach) &&
        physics::withinLimit(fromBt(body.getLinearVelocity()), physics::kMaxBodySpeed) &&
        physics::withinLimit(fromBt(body.getAngularVelocity()), physics::kMaxBodySpin))
      return false;
    const std::pair<const char*, std::string> checks[] = {
        {"its position ", physics::vectorFault(fromBt(body.getWorldTransform().getOrigin()), physics::kMaxBodyReach)},
        {"its speed ", physics::vectorFault(fromBt(body.getLinearVelocity()), physics::kMaxBodySpeed)},
        {"its spin ", physics::vectorFault(fromBt(body.getAngularVelocity()), physics::kMaxBodySpin)},
    };
    const auto broken = std::find_if(std::begin(checks), std::end(checks), [](auto& c) { return !c.second.empty(); });
    if (broken == std::end(checks)) return false;
    Engine::get().reportOnce(bodyKey("step", rb), "Physics: " + rb.object().path() + " " + broken->first +
                                                      broken->second + " after a step; it is put back where it was and stopped");
    const btTransform before = toBt(e.position, e.rotation);
    body.setWorldTransform(before);
    body.setInterpolationWorldTransform(before);
    e.placed = before;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    rb.velocity = {};
    e.velocity = {};
    return true;
  }

  void applyGravity(Entry& e, const Rigidbody& rb) { e.body->setGravity(gravityOf(e, rb)); }
  btVector3 gravityOf(const Entry& e, const Rigidbody& rb) const {
    return rb.useGravity && !e.kinematic ? toBt(gravity) : btVector3(0, 0, 0);
  }

  // ------------------------------------------------------------------------------------- stepping

  // True when a collider's shape, trigger flag or place on its body, or the body's kind, changed.
  bool needsRebuild(Entry& e, SceneObject& carrier, Rigidbody* rb) {
    if (rb && e.body && (rb->isKinematic != e.kinematic || rb->freezeRotation != e.frozen)) return true;
    for (Part& p : e.parts) {
      Collider* c = colliderOf(p.collider);
      if (!c) return true;
      if (c->isTrigger != p.trigger || !(c->shapeFor(c->object().lossyScale()) == p.shape)) return true;
      // A part on the carrier itself cannot move against it.
      if (p.object == e.carrier) continue;
      Vec3 position;
      Quat rotation;
      relative(c->object(), carrier, position, rotation);
      // Only a shape inside the body needs a rebuild when it moves. A standalone part just takes
      // the new offset, and placeIn moves its object.
      if (p.child >= 0 && (!(position == p.relPosition) || !same(rotation, p.relRotation))) return true;
      p.relPosition = position;
      p.relRotation = rotation;
    }
    return false;
  }

  void placeIn(Entry& e) {
    SceneObject* carrier = Engine::get().object(e.carrier);
    if (!carrier) return;
    Rigidbody* rb = e.rigidbody ? rigidbodyOf(e.rigidbody) : nullptr;
    Vec3 position = carrier->position();
    Quat rotation = carrier->rotation();
    if (rb && !placementWithinLimits(e, *carrier, *rb, position, rotation)) return;
    if (needsRebuild(e, *carrier, rb)) return rebuild(e);
    btTransform placement = toBt(position, rotation);
    if (e.body && rb) {
      if (e.kinematic) {
        e.body->setWorldTransform(placement);  // Bullet derives the pushing velocity from the move
      } else {
        if (!(position == e.position) || !same(rotation, e.rotation)) {
          e.body->setWorldTransform(placement);
          e.body->setInterpolationWorldTransform(placement);
          e.body->activate(true);
          e.placed = placement;
        }
        if (!(rb->velocity == e.velocity)) {
          e.body->setLinearVelocity(toBt(givenVelocity(*rb)));
          e.body->activate(true);
        }
        if (rb->mass != e.mass) {
          btVector3 inertia(0, 0, 0);
          float mass = usableMass(*rb);
          if (!e.bodyParts.empty()) e.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
          else inertia = btVector3(1, 1, 1) * (0.1f * mass);
          e.body->setMassProps(mass, inertia);
          e.body->updateInertiaTensor();
          e.mass = rb->mass;
          applyGravity(e, *rb);  // Bullet keeps gravity as a force, made from the mass
        } else if (!(e.body->getGravity() == gravityOf(e, *rb))) {
          applyGravity(e, *rb);
        }
      }
      e.position = position;
      e.rotation = rotation;
    }
    for (Part& p : e.parts)
      if (p.standalone) p.standalone->setWorldTransform(placement * localOf(p));
  }

  static void applyDrag(Entry& e, double step) {
    if (!e.body || e.kinematic || !e.body->isActive()) return;
    Rigidbody* rb = rigidbodyOf(e.rigidbody);
    if (!rb) return;
    auto keep = [step](float drag) { return btScalar(std::max(0.0, 1.0 - std::max(0.0f, drag) * step)); };
    e.body->setLinearVelocity(e.body->getLinearVelocity() * keep(rb->drag));
    e.body->setAngularVelocity(e.body->getAngularVelocity() * keep(rb->angularDrag));
  }

  void placeOut() {
    for (auto& [key, e] : entries) {
      if (!e->body || e->kinematic || !e->body->isActive()) continue;
      SceneObject* carrier = Engine::get().object(e->carrier);
      Rigidbody* rb = rigidbodyOf(e->rigidbody);
      if (!carrier || !rb || undoStepPastLimits(*e, *rb)) continue;
      // A body the step left where it was (to the bit) leaves its object as it is.
      if (const btTransform& t = e->body->getWorldTransform(); !(t == e->placed)) {
        carrier->setPosition(fromBt(t.getOrigin()));
        carrier->setRotation(fromBt(t.getRotation()));
        e->position = carrier->position();
        e->rotation = carrier->rotation();
        e->placed = t;
      }
      rb->velocity = fromBt(e->body->getLinearVelocity());
      e->velocity = rb->velocity;
    }
  }

};

// ------------------------------------------------------------------------------------------ the system

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is a complete type only in this file.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(double step) {
  impl_->rehome();
  // One walk: each carrier's data is read once before the step (a body's drag depends on nothing but itself).
  for (auto& [key, e] : impl_->entries) {
    impl_->placeIn(*e);
    Impl::applyDrag(*e, step);
  }
  impl_->world.stepSimulation(btScalar(step), 0);
  impl_->placeOut();
  impl_->contacts.update(impl_->dispatcher);
}

// Brings Bullet up to date with the scene without moving time: no drag, no step and no callbacks.
// The bounding boxes are refreshed because ray casts and sweeps search by them.
void PhysicsWorld::syncPlacements() {
  impl_->rehome();
  for (auto& [key, e] : impl_->entries) impl_->placeIn(*e);
  impl_->world.updateAabbs();
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 g) {
  // Bodies ignore the world's own gravity and take this value at the next placeIn.
  impl_->gravity = g;
  impl_->world.setGravity(toBt(g));
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
  return castRay(impl_->world, origin, direction, maxDistance, hit, filter);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                              const QueryFilter& filter) {
  return castSphere(impl_->world, origin, radius, direction, maxDistance, hit, filter);
}

void PhysicsWorld::attach(Collider& c) {
  SceneObject* carrier = impl_->carrierFor(c);
  Entry& e = impl_->entryFor(*carrier);
  e.colliders.push_back(c.id());
  impl_->setCarried({c.id(), carrier->id().index, impl_->onOwnBody(c, *carrier)});
  impl_->rebuild(e);
}

void PhysicsWorld::detach(Collider& c) {
  impl_->contacts.drop(c.id());
  auto at = impl_->carriedAt.find(c.id().index);
  if (at == impl_->carriedAt.end() || !(impl_->carried[at->second].collider == c.id())) return;
  uint32_t key = impl_->carried[at->second].entry;
  impl_->dropCarried(at);
  Entry* e = impl_->entries.find(key);
  if (!e) return;
  std::erase(e->colliders, c.id());
  impl_->rebuild(*e);
  impl_->dropIfEmpty(key);
}

void PhysicsWorld::attach(Rigidbody& rb) {
  uint32_t key = rb.object().id().index;
  auto known = impl_->bodies.find(key);
  if (known != impl_->bodies.end() && Engine::get().component(known->second)) {
    log::error("Scene data: " + rb.object().path() + " has a second Rigidbody; only the first is simulated");
    return;
  }
  impl_->bodies[key] = rb.id();
  Entry& e = impl_->entryFor(rb.object());
  e.rigidbody = rb.id();
  impl_->rebuild(e);
  impl_->rehome(true);
}

void PhysicsWorld::detach(Rigidbody& rb) {
  uint32_t key = rb.object().id().index;
  auto known = impl_->bodies.find(key);
  if (known == impl_->bodies.end() || !(known->second == rb.id())) return;
  impl_->bodies.erase(known);
  impl_->dropActions(rb.id());
  if (Entry* e = impl_->entries.find(key)) {
    e->rigidbody = {};
    impl_->rebuild(*e);
  }
  impl_->rehome(true);
  impl_->dropIfEmpty(key);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }

btRigidBody* PhysicsWorld::bodyOf(const Rigidbody& rb) const {
  Entry* e = impl_->entries.find(rb.object().id().index);
  if (!e || !(e->rigidbody == rb.id())) return nullptr;
  return e->body.get();
}

// The caller keeps ownership and must keep the action alive until it is removed or its Rigidbody
// is detached.
void PhysicsWorld::addAction(btActionInterface& action, const Rigidbody& carrier) {
  impl_->world.addAction(&action);
  impl_->actions.push_back({&action, carrier.id()});
}

void PhysicsWorld::removeAction(btActionInterface& action) {
  auto& list = impl_->actions;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& a) { return a.first == &action; });
  // Does nothing when detaching the Rigidbody has already dropped the action.
  if (it == list.end()) return;
  impl_->world.removeAction(&action);
  list.erase(it);
}

bool PhysicsWorld::hasAction(const btActionInterface& action) const {
  return std::any_of(impl_->actions.begin(), impl_->actions.end(), [&](auto& a) { return a.first == &action; });
}

size_t PhysicsWorld::contactCount() const { return impl_->contacts.count(); }

}  // namespace tw
