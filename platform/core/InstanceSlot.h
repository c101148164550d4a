// InstanceSlot: where a behaviour class keeps the one instance others reach through the class (the level run,
// the ad service, a scene's loot tally). It names the instance weakly, so it reads empty once that instance is
// gone, and only the instance it names can empty it. What a later instance does when the slot is taken (step
// aside, leave, take its object along) is its class's own rule.
#pragma once
#include "platform/core/ObjectRef.h"

namespace tw {

template <class T>
class InstanceSlot {
 public:
  T* get() const { return held_.get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Takes the slot for `c` when it is empty; true when `c` holds it now (also when it held it already).
  bool claim(const T* c) {
    if (const T* h = get()) return h == c;
    held_ = c;
    return true;
  }
  // Names `c` whoever held the slot.
  void take(const T* c) { held_ = c; }
  // Empties the slot when it names `c` (called as `c` is destroyed).
  void release(const T* c) {
    if (get() == c) held_ = {};
  }

 private:
  Ref<T> held_;
};

}  // namespace tw
