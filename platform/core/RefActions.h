// What scene code does through a designer reference that may name nothing (unset, or its object gone):
// switching the object it names on or off. A reference that names nothing is passed over quietly; reporting a
// missing reference is the caller's (`need`, `reportMissing`).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"

namespace tw {

inline void setActive(const ObjectRef& ref, bool on) {
  if (SceneObject* o = ref.get()) o->SetActive(on);
}

// The object the referenced component sits on.
template <class T>
void setActive(const Ref<T>& ref, bool on) {
  if (T* c = ref.get()) c->object().SetActive(on);
}

}  // namespace tw
