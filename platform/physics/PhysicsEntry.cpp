// PhysicsEntry: collision groups of the roles, and from a Bullet collision object back to its collider's part.
#include "platform/physics/PhysicsEntry.h"

namespace tw::physics {

int groupOf(Role r) {
  switch (r) {
    case Role::Static: return kStatic;
    case Role::StaticTrigger: return kStaticTrigger;
    case Role::BodySolid: return kBody;
    case Role::BodyTrigger: return kBodyTrigger;
  }
  return kStatic;
}

btTransform localOf(const Part& p) { return toBt(p.relPosition + p.relRotation * p.shape.center, p.relRotation); }

const Part* partOf(const btCollisionObject* obj, int child, const Entry*& entry) {
  entry = static_cast<const Entry*>(obj->getUserPointer());
  if (!entry) return nullptr;
  int index = obj->getUserIndex();
  if (index >= 0) return size_t(index) < entry->parts.size() ? &entry->parts[size_t(index)] : nullptr;
  if (entry->bodyParts.empty()) return nullptr;
  size_t k = entry->compound && child >= 0 && size_t(child) < entry->bodyParts.size() ? size_t(child) : 0;
  return &entry->parts[size_t(entry->bodyParts[k])];
}

}  // namespace tw::physics
