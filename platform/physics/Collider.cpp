/*
 * Registers the common collider base and ties each collider's enabled state to its membership in
 * PhysicsWorld. It also holds the helpers the concrete shapes share for lengths and bad scene
 * data.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

// Written out rather than with TW_BIND: the class is abstract, so it has no factory.
const ClassInfo& Collider::staticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassInfo& i = reflection::add("Collider");
    i.base = &Component::staticClass();
    ClassBuilder<Collider> b(i);
    Collider::bind(b);
    return i;
  }();
  return info;
}
// Initialising this at namespace scope registers the class without waiting for a first use.
static const ClassInfo& tw_registered_Collider = Collider::staticClass();

void Collider::bind(ClassBuilder<Collider>& b) { b.field("isTrigger", &Collider::isTrigger); }

// -2 becomes 2, and 0 becomes 0.0001.
float usableLength(float v) { return std::max(std::fabs(v), 1e-4f); }

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled Rigidbody does not end the search; it goes on to the parent.
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnabled() { PhysicsWorld::get().attach(*this); }
void Collider::onDisabled() { PhysicsWorld::get().detach(*this); }

void Collider::reportBadField(const char* field, const char* sentence) const {
  // The generation is in the key so that a later component in the same slot gets its own report.
  std::string key = "collider-size:" + std::to_string(id().index) + ":" + std::to_string(id().generation) + field;
  Engine::get().reportOnce(key, "Scene data: " + object().path() + " " + classInfo().name + "." + field +
                                    " " + sentence);
}

}  // namespace tw
